#include "eclipses/solar.h"

#include <cmath>

#include "eclipses/search.h"
#include "eclipses/shadow.h"

namespace tovalin::eclipses {

namespace {

// The polar stretch that makes the ellipsoid a unit sphere, km to radii.
vec3 stretched(const vec3& v) {
  return {v[0] / earth_radius_km, v[1] / earth_radius_km,
          v[2] / (earth_radius_km * (1 - earth_flattening))};
}

struct axis {
  vec3 moon;       // stretched, equatorial radii
  vec3 direction;  // unit, from the sun toward the moon, stretched
};

axis axis_at(const sun_and_moon& b) {
  const vec3 m = stretched(b.moon_km);
  const vec3 d = minus(m, stretched(b.sun_km));
  const double n = norm(d);
  return {m, {d[0] / n, d[1] / n, d[2] / n}};
}

axis true_axis(const sun_and_moon& b) {
  const vec3 d = minus(b.moon_km, b.sun_km);
  const double n = norm(d);
  return {b.moon_km, {d[0] / n, d[1] / n, d[2] / n}};
}

// The axis's foot nearest the Earth's centre, stretched radii.
vec3 nearest_point(const axis& a) {
  const double t = -dot(a.moon, a.direction);
  return {a.moon[0] + t * a.direction[0], a.moon[1] + t * a.direction[1],
          a.moon[2] + t * a.direction[2]};
}

// Radii of the penumbral and umbral cones, km, at a distance (km, along
// the axis) beyond the moon's centre. The umbra's is positive while the
// cone has not closed (a total eclipse), negative past its vertex (annular).
struct cones {
  double penumbra;
  double umbra;
};

cones cone_radii(const sun_and_moon& b, double beyond_moon_km) {
  const double d = norm(minus(b.moon_km, b.sun_km));
  const double f1 = std::asin((sun_radius_km + moon_radius_km) / d);
  const double f2 = std::asin((sun_radius_km - moon_umbral_radius_km) / d);
  return {(moon_radius_km / std::sin(f1) + beyond_moon_km) * std::tan(f1),
          (moon_umbral_radius_km / std::sin(f2) - beyond_moon_km) * std::tan(f2)};
}

vec3 unstretched(const vec3& v) {
  return {v[0] * earth_radius_km, v[1] * earth_radius_km,
          v[2] * earth_radius_km * (1 - earth_flattening)};
}

// The ratio of the moon's apparent diameter to the sun's seen from a point.
double diameter_ratio(const sun_and_moon& b, const vec3& p) {
  return std::asin(moon_umbral_radius_km / norm(minus(b.moon_km, p))) /
         std::asin(sun_radius_km / norm(minus(b.sun_km, p)));
}

// The kilometres from the moon's centre to a point, along the axis.
double beyond_moon(const sun_and_moon& b, const vec3& p) {
  const vec3 d = minus(b.moon_km, b.sun_km);
  return dot(minus(p, b.moon_km), d) / norm(d);
}

void classify_central(const sun_and_moon& b, const axis& a, solar_eclipse& e) {
  // The axis meets the unit sphere first at s along the direction.
  const double md = dot(a.moon, a.direction);
  const double s = -md - std::sqrt(md * md - (dot(a.moon, a.moon) - 1));
  const vec3 p = unstretched({a.moon[0] + s * a.direction[0], a.moon[1] + s * a.direction[1],
                              a.moon[2] + s * a.direction[2]});
  const site place = surface_place(p, b.gast_deg);
  e.latitude = place.latitude;
  e.longitude = place.longitude;
  e.magnitude = diameter_ratio(b, p);
  const vec3 sun = minus(b.sun_km, p);
  const vec3 moon = minus(b.moon_km, p);
  const double rs = std::asin(sun_radius_km / norm(sun));
  const double rm = std::asin(moon_radius_km / norm(moon));
  e.diameter_fraction = (rs + rm - angle_between(sun, moon)) / (2 * rs);
  const bool total_here = cone_radii(b, beyond_moon(b, p)).umbra > 0;
  // The path's ends lie on the limb, about the fundamental plane's distance.
  const bool total_at_ends = cone_radii(b, beyond_moon(b, {0, 0, 0})).umbra > 0;
  e.type =
      !total_here ? solar_type::annular : (total_at_ends ? solar_type::total : solar_type::hybrid);
}

}  // namespace

const char* solar_type_name(solar_type t) {
  switch (t) {
    case solar_type::partial:
      return "partial";
    case solar_type::annular:
      return "annular";
    case solar_type::total:
      return "total";
    case solar_type::hybrid:
      return "hybrid";
  }
  return "";
}

bool solar_eclipse_near(double jd_tt, solar_eclipse& e) {
  if (!eclipse_possible(jd_tt, true)) return false;
  const sky_track track(jd_tt, 0.8);
  // Greatest eclipse and gamma in the true frame, as Besselian elements
  // define them: the axis nearest the Earth's centre.
  const auto true_distance = [&](double jd) {
    const sun_and_moon b = track.at(jd);
    return norm(nearest_point(true_axis(b))) / earth_radius_km;
  };
  const double t = least_instant(true_distance, track.first(), track.last());
  const sun_and_moon b = track.at(t);
  const axis a = axis_at(b);
  const vec3 foot = nearest_point(a);
  const double gamma = norm(foot);  // stretched: 1 at the ellipsoid
  e.greatest_tt = t;
  e.gamma = std::copysign(true_distance(t), foot[2]);
  e.central = gamma < 1;
  if (e.central) {
    classify_central(b, a, e);
    return true;
  }
  // The point of the limb nearest the axis, and its distance from the axis
  // in the true frame: the cones are circles there, not in the stretch.
  const vec3 limb = unstretched({foot[0] / gamma, foot[1] / gamma, foot[2] / gamma});
  const vec3 d = true_axis(b).direction;
  const vec3 off = minus(limb, b.moon_km);
  const double along = dot(off, d);
  const double from_axis =
      norm({off[0] - along * d[0], off[1] - along * d[1], off[2] - along * d[2]});
  const cones there = cone_radii(b, along);
  if (from_axis >= there.penumbra) return false;
  const site place = surface_place(limb, b.gast_deg);
  e.latitude = place.latitude;
  e.longitude = place.longitude;
  e.magnitude = (there.penumbra - from_axis) / (there.penumbra - there.umbra);
  e.diameter_fraction = e.magnitude;
  // An umbra or antumbra that grazes the Earth without its axis doing so.
  e.type = from_axis >= std::abs(there.umbra) ? solar_type::partial
           : there.umbra > 0                  ? solar_type::total
                                              : solar_type::annular;
  return true;
}

std::vector<solar_eclipse> solar_eclipses(double from, double to) {
  std::vector<solar_eclipse> found;
  for (const double nm : mean_syzygies(0, from - 1, to + 1)) {
    solar_eclipse e;
    if (solar_eclipse_near(nm, e) && e.greatest_tt >= from && e.greatest_tt < to)
      found.push_back(e);
  }
  return found;
}

}  // namespace tovalin::eclipses
