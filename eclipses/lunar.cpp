/*
 * Finds lunar eclipses by following the angle between the moon and the antisolar point around each
 * mean full moon. A quick estimate rules out most full moons; for the rest a track of positions is
 * searched for the least angle, whose size against the shadow's radii gives the magnitudes and the
 * type. The contacts are then sought on either side of that instant, so it must be found first.
 */
#include "eclipses/lunar.h"

#include <cmath>

#include "eclipses/search.h"
#include "eclipses/shadow.h"

namespace tovalin::eclipses {

namespace {

shadow_view view_at(const sun_and_moon& b) {
  const double dm = norm(b.moon_km);
  const double ds = norm(b.sun_km);
  const double parallax = std::asin(earth_radius_km / dm);
  const double sun = std::asin(sun_radius_km / ds);
  const double sun_parallax = std::asin(earth_radius_km / ds);
  const vec3 anti_sun{-b.sun_km[0], -b.sun_km[1], -b.sun_km[2]};
  return {angle_between(b.moon_km, anti_sun), std::asin(moon_radius_km / dm),
          1.01 * parallax - sun + sun_parallax, 1.01 * parallax + sun + sun_parallax};
}

// The instants at which distance - edge(view) crosses zero either side of
// greatest; NaN both when the moon never reaches that edge.
void contacts(const sky_track& track, double greatest, double (*edge)(const shadow_view&),
              double& before, double& after) {
  // Negative inside the edge and positive outside. With the least distance at greatest, each side
  // holds at most one crossing, and a positive value there leaves no sign change to find.
  const auto f = [&](double t) {
    const shadow_view v = view_at(track.at(t));
    return v.distance - edge(v);
  };
  before = zero_instant(f, track.first(), greatest);
  after = zero_instant(f, greatest, track.last());
}

}  // namespace

shadow_view shadow_at(const sun_and_moon& b) {
  return view_at(b);
}

const char* lunar_type_name(lunar_type t) {
  switch (t) {
    case lunar_type::penumbral:
      return "penumbral";
    case lunar_type::partial:
      return "partial";
    case lunar_type::total:
      return "total";
  }
  return "";
}

// The penumbral magnitude is written before the last test, so e is meaningful only after a true
// return.
bool lunar_eclipse_near(double jd_tt, lunar_eclipse& e) {
  if (!eclipse_possible(jd_tt, false)) return false;
  // A penumbral eclipse lasts up to 6 hours, so its contacts lie within
  // 0.2 days of greatest, and greatest within 0.6 of the mean syzygy.
  const sky_track track(jd_tt, 0.85);
  const double t = least_instant([&](double jd) { return view_at(track.at(jd)).distance; },
                                 track.first(), track.last());
  const sun_and_moon b = track.at(t);
  const shadow_view v = view_at(b);
  e.penumbral_magnitude = (v.penumbra + v.moon - v.distance) / (2 * v.moon);
  if (e.penumbral_magnitude <= 0) return false;
  // 0 when the discs touch from outside, 1 when the moon is just wholly inside. With umbra 0.70,
  // moon 0.26 and distance 0.40 degrees it is 0.56 / 0.52, about 1.08: total.
  e.umbral_magnitude = (v.umbra + v.moon - v.distance) / (2 * v.moon);
  e.greatest = t;
  e.type = e.umbral_magnitude >= 1  ? lunar_type::total
           : e.umbral_magnitude > 0 ? lunar_type::partial
                                    : lunar_type::penumbral;
  const vec3 anti_sun{-b.sun_km[0], -b.sun_km[1], -b.sun_km[2]};
  // The moon's offset from the axis, in Earth radii at its distance.
  const double ahead = dot(b.moon_km, anti_sun) / norm(anti_sun);
  // The moon's height along the equatorial z axis less that of the axis point abreast of it; only
  // the sign is used, to give gamma its side.
  const double north = b.moon_km[2] - ahead * anti_sun[2] / norm(anti_sun);
  e.gamma = std::copysign(std::tan(v.distance) * norm(b.moon_km) / earth_radius_km, north);
  contacts(
      track, t, [](const shadow_view& s) { return s.penumbra + s.moon; }, e.p1, e.p4);
  // Set first, so that the contacts a type lacks stay NaN.
  e.u1 = e.u2 = e.u3 = e.u4 = no_contact;
  if (e.type != lunar_type::penumbral)
    contacts(
        track, t, [](const shadow_view& s) { return s.umbra + s.moon; }, e.u1, e.u4);
  if (e.type == lunar_type::total)
    contacts(
        track, t, [](const shadow_view& s) { return s.umbra - s.moon; }, e.u2, e.u3);
  return true;
}

std::vector<lunar_eclipse> lunar_eclipses(double from, double to) {
  std::vector<lunar_eclipse> found;
  // Greatest eclipse can fall on the other side of a bound from its mean full moon, hence the
  // day's margin; the half-open test then keeps adjoining intervals from sharing an eclipse.
  for (const double fm : mean_syzygies(180, from - 1, to + 1)) {
    lunar_eclipse e;
    if (lunar_eclipse_near(fm, e) && e.greatest >= from && e.greatest < to) found.push_back(e);
  }
  return found;
}

}  // namespace tovalin::eclipses
