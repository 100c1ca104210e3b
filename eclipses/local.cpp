#include "eclipses/local.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "eclipses/search.h"
#include "precise/positions.h"
#include "precise/time_scales.h"

namespace tovalin::eclipses {

namespace {

// Radians, as seen from the site at one instant.
struct discs {
  double separation;
  double sun;
  double moon;         // semidiameter for the outer contacts and the magnitude
  double moon_umbral;  // for the inner contacts
  horizontal sun_place;
};

discs discs_at(const sun_and_moon& b, const site& s) {
  const vec3 p = site_vector(s, b.gast_deg);
  const vec3 sun = minus(b.sun_km, p);
  const vec3 moon = minus(b.moon_km, p);
  return {angle_between(sun, moon), std::asin(sun_radius_km / norm(sun)),
          std::asin(moon_radius_km / norm(moon)), std::asin(moon_umbral_radius_km / norm(moon)),
          horizontal_of(sun, s, b.gast_deg)};
}

// The moon's place seen from the site, as bodies_at's moon and sidereal
// time give it; the sun, whose theory is most of bodies_at's cost, is not
// needed for a lunar eclipse's altitudes.
horizontal moon_seen_from(const site& s, double jd_tt) {
  const precise::frame_of_date frame(jd_tt, precise::nutation_model::iau2000b);
  const double gast = precise::greenwich_apparent_sidereal_time(precise::ut_from_tt(jd_tt), frame);
  return horizontal_of(minus(precise::moon_apparent(frame).equatorial_km, site_vector(s, gast)), s,
                       gast);
}

// The track of the local searches around one greatest eclipse (its partial
// phase lasts at most 6 hours anywhere, within 0.3 days), kept for the next
// call: the central line's duration and a site's circumstances of the same
// eclipse come one after the other and search the same span.
const sky_track& local_track(double greatest_tt) {
  thread_local double centre = no_contact;
  thread_local std::optional<sky_track> track;
  if (!track || centre != greatest_tt) {
    track.emplace(greatest_tt, 0.3);
    centre = greatest_tt;
  }
  return *track;
}

local_contact contact_at(const sky_track& track, double jd_tt, const site& s) {
  if (std::isnan(jd_tt)) return {};
  return {jd_tt, discs_at(track.at(jd_tt), s).sun_place};
}

// The fraction of the sun's disc (radius r) covered by the moon's (radius
// m) with centres d apart: the lens of two circles over pi r^2.
double obscuration(double d, double r, double m) {
  if (d >= r + m) return 0;
  if (d <= std::abs(m - r)) return m >= r ? 1 : (m * m) / (r * r);
  const double a = std::acos((d * d + r * r - m * m) / (2 * d * r));
  const double b = std::acos((d * d + m * m - r * r) / (2 * d * m));
  const double lens = r * r * (a - std::sin(2 * a) / 2) + m * m * (b - std::sin(2 * b) / 2);
  return lens / (3.14159265358979323846 * r * r);
}

}  // namespace

local_solar local_circumstances(const solar_eclipse& e, const site& s) {
  local_solar l{};
  const sky_track& track = local_track(e.greatest_tt);
  const double a = track.first();
  const double b = track.last();
  const auto at = [&](double t) { return discs_at(track.at(t), s); };
  const double tmax = least_instant([&](double t) { return at(t).separation; }, a, b);
  const discs m = at(tmax);
  l.eclipsed = m.separation < m.sun + m.moon;
  if (!l.eclipsed) return l;
  l.maximum = {tmax, m.sun_place};
  // Where the eclipse is total or annular the magnitude is the ratio of the
  // diameters, as for greatest eclipse (solar.h).
  const bool central_here = m.separation < std::abs(m.moon_umbral - m.sun);
  l.magnitude =
      central_here ? m.moon_umbral / m.sun : (m.sun + m.moon - m.separation) / (2 * m.sun);
  l.obscuration = obscuration(m.separation, m.sun, m.moon);
  l.diameter_fraction = (m.sun + m.moon - m.separation) / (2 * m.sun);
  const auto outer = [&](double t) {
    const discs d = at(t);
    return d.separation - (d.sun + d.moon);
  };
  l.c1 = contact_at(track, zero_instant(outer, a, tmax), s);
  l.c4 = contact_at(track, zero_instant(outer, tmax, b), s);
  if (central_here) {
    const auto inner = [&](double t) {
      const discs d = at(t);
      return d.separation - std::abs(d.moon_umbral - d.sun);
    };
    l.c2 = contact_at(track, zero_instant(inner, l.c1.jd_tt, tmax), s);
    l.c3 = contact_at(track, zero_instant(inner, tmax, l.c4.jd_tt), s);
    l.duration_s = (l.c3.jd_tt - l.c2.jd_tt) * 86400;
  }
  l.visible = false;
  for (const local_contact* c : {&l.c1, &l.c2, &l.maximum, &l.c3, &l.c4})
    if (c->occurs() && c->place.altitude > 0) l.visible = true;
  return l;
}

double central_duration_s(const solar_eclipse& e) {
  if (e.type == solar_type::partial) return no_contact;
  return local_circumstances(e, {e.latitude, e.longitude, 0}).duration_s;
}

local_lunar local_circumstances(const lunar_eclipse& e, const site& s) {
  const auto moon_contact = [&](double jd_tt) -> local_contact {
    if (std::isnan(jd_tt)) return {};
    return {jd_tt, moon_seen_from(s, jd_tt)};
  };
  local_lunar l{false,
                moon_contact(e.p1),
                moon_contact(e.u1),
                moon_contact(e.u2),
                moon_contact(e.greatest),
                moon_contact(e.u3),
                moon_contact(e.u4),
                moon_contact(e.p4)};
  for (const local_contact* c : {&l.p1, &l.u1, &l.u2, &l.greatest, &l.u3, &l.u4, &l.p4})
    if (c->occurs() && c->place.altitude > 0) l.visible = true;
  return l;
}

}  // namespace tovalin::eclipses
