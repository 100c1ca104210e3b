/*
 * Converts computed solar and lunar eclipses into one entry type, with instants read on the zone's
 * clock and, when a site is given, the circumstances there. Instants arrive as TT Julian dates,
 * and a NaN among the optional values becomes an empty member or an omitted row. An outline then
 * picks start, greatest and end out of an entry's local moments by name, so the names written here
 * and those looked up must agree.
 */
#include "almanac/eclipse_entry.h"

#include <algorithm>
#include <cmath>

#include "eclipses/lunar.h"
#include "eclipses/solar.h"

namespace tovalin::almanac {

namespace {

// The contact must have a real instant: callers drop the others first.
eclipse_moment moment(const time_zone& zone, const char* name, const eclipses::local_contact& c) {
  return {name, zone.at(time::moment::from_jd_tt(c.jd_tt)), c.place.altitude, c.place.azimuth};
}

local_eclipse solar_local(const eclipses::local_solar& l, const time_zone& zone) {
  local_eclipse out;
  out.visible = l.visible;
  out.magnitude = l.magnitude;
  out.obscuration = l.obscuration;
  out.diameter_fraction = l.diameter_fraction;
  if (!std::isnan(l.duration_s)) out.duration_s = l.duration_s;
  // The rows hold references into l and stand in the order the contacts happen, which is the order
  // of the moments.
  const struct {
    const char* name;
    const eclipses::local_contact& c;
  } rows[] = {{"C1", l.c1}, {"C2", l.c2}, {"max", l.maximum}, {"C3", l.c3}, {"C4", l.c4}};
  // A partial eclipse has no C2 or C3, so the list can be shorter than the table.
  for (const auto& r : rows)
    if (r.c.occurs()) out.moments.push_back(moment(zone, r.name, r.c));
  return out;
}

eclipse_entry solar_entry(const eclipses::solar_eclipse& e, const time_zone& zone,
                          const std::optional<eclipses::site>& where) {
  eclipse_entry out;
  out.type = eclipses::solar_type_name(e.type);
  out.greatest = zone.at(time::moment::from_jd_tt(e.greatest_tt));
  out.magnitude = e.magnitude;
  out.gamma = e.gamma;
  out.latitude = e.latitude;
  out.longitude = e.longitude;
  out.diameter_fraction = e.diameter_fraction;
  const double central = eclipses::central_duration_s(e);
  if (!std::isnan(central)) out.central_duration_s = central;
  if (where) {
    const eclipses::local_solar l = eclipses::local_circumstances(e, *where);
    // Without an eclipse at the site `local` stays empty. One that occurs there but cannot be seen
    // still gets an entry, with `visible` telling the two apart.
    if (l.eclipsed) out.local = solar_local(l, zone);
  }
  return out;
}

// A lunar contact happens at one instant for the whole Earth, so contacts are listed even without
// a site. The site adds only the moon's altitude and azimuth at each.
eclipse_entry lunar_entry(const eclipses::lunar_eclipse& e, const time_zone& zone,
                          const std::optional<eclipses::site>& where) {
  eclipse_entry out;
  out.solar = false;
  out.type = eclipses::lunar_type_name(e.type);
  out.greatest = zone.at(time::moment::from_jd_tt(e.greatest));
  out.magnitude = e.umbral_magnitude;
  out.penumbral_magnitude = e.penumbral_magnitude;
  out.gamma = e.gamma;
  std::optional<eclipses::local_lunar> l;
  if (where) l = eclipses::local_circumstances(e, *where);
  // The pointers lead into l, so l must be filled before this table and left in place after it.
  // Without a site they are null, and the loop reads them only when l is set.
  const struct {
    const char* name;
    double jd;
    const eclipses::local_contact* c;
  } rows[] = {
      {"P1", e.p1, l ? &l->p1 : nullptr}, {"U1", e.u1, l ? &l->u1 : nullptr},
      {"U2", e.u2, l ? &l->u2 : nullptr}, {"greatest", e.greatest, l ? &l->greatest : nullptr},
      {"U3", e.u3, l ? &l->u3 : nullptr}, {"U4", e.u4, l ? &l->u4 : nullptr},
      {"P4", e.p4, l ? &l->p4 : nullptr}};
  if (l) {
    out.local.emplace();
    out.local->visible = l->visible;
    out.local->magnitude = e.umbral_magnitude;
  }
  for (const auto& row : rows) {
    // A stage that is not reached has a NaN instant: a penumbral eclipse keeps just P1, greatest
    // and P4.
    if (std::isnan(row.jd)) continue;
    out.contacts.push_back({row.name, zone.at(time::moment::from_jd_tt(row.jd))});
    if (l) out.local->moments.push_back(moment(zone, row.name, *row.c));
  }
  return out;
}

// The result points into the vector, and is null when that contact did not occur.
const eclipse_moment* named(const std::vector<eclipse_moment>& moments, const char* name) {
  for (const eclipse_moment& m : moments)
    if (m.name == name) return &m;
  return nullptr;
}

}  // namespace

std::vector<eclipse_entry> eclipse_entries(double from, double to, bool solar, bool lunar,
                                           const time_zone& zone,
                                           const std::optional<eclipses::site>& where) {
  std::vector<eclipse_entry> out;
  if (solar)
    for (const auto& e : eclipses::solar_eclipses(from, to))
      out.push_back(solar_entry(e, zone, where));
  if (lunar)
    for (const auto& e : eclipses::lunar_eclipses(from, to))
      out.push_back(lunar_entry(e, zone, where));
  // The solar and lunar lists were appended one after the other, so they are merged by instant
  // here. On equal milliseconds the stable sort keeps the solar entry first.
  std::stable_sort(out.begin(), out.end(), [](const eclipse_entry& a, const eclipse_entry& b) {
    return unix_ms_of(a.greatest) < unix_ms_of(b.greatest);
  });
  return out;
}

eclipse_entry entry_of(const eclipses::any_eclipse& e, const time_zone& zone,
                       const std::optional<eclipses::site>& where) {
  return e.solar ? solar_entry(e.sun, zone, where) : lunar_entry(e.moon, zone, where);
}

// The outline points into e's own moments, so e must outlive it unchanged. An entry without local
// circumstances gives an empty outline.
eclipse_outline outline_of(const eclipse_entry& e) {
  if (!e.local) return {};
  const std::vector<eclipse_moment>& m = e.local->moments;
  if (e.solar)
    return {named(m, "C1"), named(m, "max"), named(m, "C4"), e.local->magnitude, e.local->visible};
  // A penumbral eclipse never touches the umbra, so U1 and U4 would be null: P1, P4 and the
  // penumbral magnitude stand in for them.
  if (e.type == "penumbral")
    return {named(m, "P1"), named(m, "greatest"), named(m, "P4"), e.penumbral_magnitude.value_or(0),
            e.local->visible};
  return {named(m, "U1"), named(m, "greatest"), named(m, "U4"), e.magnitude, e.local->visible};
}

}  // namespace tovalin::almanac
