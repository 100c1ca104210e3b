#include "documents/eclipse_document.h"

#include <algorithm>
#include <cmath>

#include "eclipses/local.h"
#include "precise/time_scales.h"

namespace tovalin::documents {

namespace {

almanac::zoned_instant read_on(const almanac::time_zone& zone, double jd_tt) {
  return zone.at(japan_time_from_unix_ms(precise::unix_ms_from_jd(precise::ut_from_tt(jd_tt))));
}

// The TT Julian date of a local date's first instant.
double jd_tt_of(const almanac::time_zone& zone, civil_date date) {
  return precise::tt_from_ut(precise::jd_from_unix_ms(almanac::unix_ms_of(zone.day(date).start)));
}

eclipses::site site_of(const eclipse_site& s) {
  return {s.latitude, s.longitude, s.elevation_m};
}

eclipse_moment moment(const almanac::time_zone& zone, const char* name,
                      const eclipses::local_contact& c) {
  return {name, read_on(zone, c.jd_tt), c.place.altitude, c.place.azimuth};
}

local_eclipse solar_local(const eclipses::local_solar& l, const almanac::time_zone& zone) {
  local_eclipse out;
  out.visible = l.visible;
  out.magnitude = l.magnitude;
  out.obscuration = l.obscuration;
  const struct {
    const char* name;
    const eclipses::local_contact& c;
  } rows[] = {{"C1", l.c1}, {"C2", l.c2}, {"max", l.maximum}, {"C3", l.c3}, {"C4", l.c4}};
  for (const auto& r : rows)
    if (r.c.occurs()) out.moments.push_back(moment(zone, r.name, r.c));
  return out;
}

eclipse_entry solar_entry(const eclipses::solar_eclipse& e, const eclipse_request& r) {
  eclipse_entry out;
  out.type = eclipses::solar_type_name(e.type);
  out.greatest = read_on(r.zone, e.greatest_tt);
  out.magnitude = e.magnitude;
  out.gamma = e.gamma;
  out.latitude = e.latitude;
  out.longitude = e.longitude;
  if (r.site) {
    const eclipses::local_solar l = eclipses::local_circumstances(e, site_of(*r.site));
    if (l.eclipsed) out.local = solar_local(l, r.zone);
  }
  return out;
}

eclipse_entry lunar_entry(const eclipses::lunar_eclipse& e, const eclipse_request& r) {
  eclipse_entry out;
  out.solar = false;
  out.type = eclipses::lunar_type_name(e.type);
  out.greatest = read_on(r.zone, e.greatest);
  out.magnitude = e.umbral_magnitude;
  out.penumbral_magnitude = e.penumbral_magnitude;
  out.gamma = e.gamma;
  std::optional<eclipses::local_lunar> l;
  if (r.site) l = eclipses::local_circumstances(e, site_of(*r.site));
  const struct {
    const char* name;
    double jd;
    const eclipses::local_contact* c;
  } rows[] = {
      {"P1", e.p1, l ? &l->p1 : nullptr}, {"U1", e.u1, l ? &l->u1 : nullptr},
      {"U2", e.u2, l ? &l->u2 : nullptr}, {"greatest", e.greatest, l ? &l->greatest : nullptr},
      {"U3", e.u3, l ? &l->u3 : nullptr}, {"U4", e.u4, l ? &l->u4 : nullptr},
      {"P4", e.p4, l ? &l->p4 : nullptr}};
  if (l) out.local = local_eclipse{l->visible, {}, e.umbral_magnitude, std::nullopt};
  for (const auto& row : rows) {
    if (std::isnan(row.jd)) continue;
    out.contacts.push_back({row.name, read_on(r.zone, row.jd)});
    if (l) out.local->moments.push_back(moment(r.zone, row.name, *row.c));
  }
  return out;
}

}  // namespace

eclipse_document make_eclipse_document(const eclipse_request& r) {
  eclipse_document doc{r, {}};
  const double from = jd_tt_of(r.zone, r.from);
  const double to = jd_tt_of(r.zone, r.to);
  if (r.solar)
    for (const auto& e : eclipses::solar_eclipses(from, to))
      doc.eclipses.push_back(solar_entry(e, r));
  if (r.lunar)
    for (const auto& e : eclipses::lunar_eclipses(from, to))
      doc.eclipses.push_back(lunar_entry(e, r));
  std::stable_sort(doc.eclipses.begin(), doc.eclipses.end(),
                   [](const eclipse_entry& a, const eclipse_entry& b) {
                     return almanac::unix_ms_of(a.greatest) < almanac::unix_ms_of(b.greatest);
                   });
  return doc;
}

std::string eclipse_title(const eclipse_entry& e, almanac::language lang) {
  static const struct {
    bool solar;
    const char* type;
    const char* ja;
    const char* en;
  } titles[] = {
      {true, "total", "皆既日食", "Total solar eclipse"},
      {true, "annular", "金環日食", "Annular solar eclipse"},
      {true, "hybrid", "金環皆既日食", "Hybrid solar eclipse"},
      {true, "partial", "部分日食", "Partial solar eclipse"},
      {false, "total", "皆既月食", "Total lunar eclipse"},
      {false, "partial", "部分月食", "Partial lunar eclipse"},
      {false, "penumbral", "半影月食", "Penumbral lunar eclipse"},
  };
  for (const auto& t : titles)
    if (t.solar == e.solar && e.type == t.type) return lang == almanac::language::ja ? t.ja : t.en;
  return e.type;
}

}  // namespace tovalin::documents
