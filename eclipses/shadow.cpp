#include "eclipses/shadow.h"

#include <cmath>
#include <optional>

#include "precise/positions.h"
#include "precise/time_scales.h"

namespace tovalin::eclipses {

sun_and_moon bodies_at(double jd_tt) {
  const precise::frame_of_date frame(jd_tt, precise::nutation_model::iau2000b);
  const double jd_ut = precise::ut_from_tt(jd_tt);
  return {jd_tt, precise::sun_apparent(frame).equatorial_km,
          precise::moon_apparent(frame).equatorial_km,
          precise::greenwich_apparent_sidereal_time(jd_ut, frame)};
}

namespace {

constexpr double pi = 3.14159265358979323846;
// Sidereal degrees per day of UT; TT days are the same length to 1e-10.
constexpr double sidereal_rate = 360.98564736629;

double chebyshev_node(int j, int n) {
  return std::cos((2 * j + 1) * pi / (2 * n));
}

// The n Chebyshev nodes of the first kind and their barycentric weights,
// computed once: the interpolant runs tens of times per search step, and
// its cosines and sines took three quarters of a search's time.
template <std::size_t n>
struct chebyshev_table {
  std::array<double, n> node;
  std::array<double, n> weight;
  chebyshev_table() {
    for (std::size_t j = 0; j < n; ++j) {
      node[j] = chebyshev_node(int(j), int(n));
      weight[j] = ((j % 2) ? -1.0 : 1.0) * std::sin((2 * j + 1) * pi / (2 * n));
    }
  }
};

template <std::size_t n>
const chebyshev_table<n>& chebyshev() {
  static const chebyshev_table<n> table;
  return table;
}

// The barycentric Chebyshev interpolant of the values at the n nodes, at x
// in [-1, 1].
template <std::size_t n>
vec3 interpolate(const std::array<vec3, n>& values, double x) {
  const chebyshev_table<n>& t = chebyshev<n>();
  vec3 sum{0, 0, 0};
  double weights = 0;
  for (std::size_t j = 0; j < n; ++j) {
    if (x == t.node[j]) return values[j];
    const double w = t.weight[j] / (x - t.node[j]);
    for (int k = 0; k < 3; ++k) sum[k] += w * values[j][k];
    weights += w;
  }
  return {sum[0] / weights, sum[1] / weights, sum[2] / weights};
}

}  // namespace

sky_track::sky_track(double centre, double half_width) : centre_(centre), half_width_(half_width) {
  // The frame of date (nutation and precession) at each instant, built once:
  // the sun's outer nodes fall on two of the moon's, and the sun's and the
  // moon's middle nodes on the centre.
  std::array<double, moon_nodes + sun_nodes + 1> instants{};
  std::array<std::optional<precise::frame_of_date>, moon_nodes + sun_nodes + 1> frames;
  const auto frame_at = [&](double jd) -> const precise::frame_of_date& {
    std::size_t i = 0;
    for (; frames[i]; ++i)
      if (instants[i] == jd) return *frames[i];
    instants[i] = jd;
    return frames[i].emplace(jd, precise::nutation_model::iau2000b);
  };
  for (int j = 0; j < moon_nodes; ++j)
    moon_[j] = precise::moon_apparent(frame_at(centre + half_width * chebyshev_node(j, moon_nodes)))
                   .equatorial_km;
  for (int j = 0; j < sun_nodes; ++j)
    sun_[j] = precise::sun_apparent(frame_at(centre + half_width * chebyshev_node(j, sun_nodes)))
                  .equatorial_km;
  gast_centre_ =
      precise::greenwich_apparent_sidereal_time(precise::ut_from_tt(centre), frame_at(centre));
}

sun_and_moon sky_track::at(double jd_tt) const {
  const double x = (jd_tt - centre_) / half_width_;
  double gast = std::fmod(gast_centre_ + sidereal_rate * (jd_tt - centre_), 360.0);
  if (gast < 0) gast += 360;
  return {jd_tt, interpolate(sun_, x), interpolate(moon_, x), gast};
}

vec3 site_vector(const site& s, double gast_deg) {
  const double e2 = earth_flattening * (2 - earth_flattening);
  const double phi = s.latitude * deg;
  const double n = earth_radius_km / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
  const double h = s.elevation_m / 1000;
  const double rho = (n + h) * std::cos(phi);           // from the axis, km
  const double theta = (gast_deg + s.longitude) * deg;  // local sidereal time
  return {rho * std::cos(theta), rho * std::sin(theta), (n * (1 - e2) + h) * std::sin(phi)};
}

site surface_place(const vec3& p, double gast_deg) {
  const double one_f = 1 - earth_flattening;
  const double rho = std::hypot(p[0], p[1]);
  site s;
  s.latitude = std::atan2(p[2], one_f * one_f * rho) / deg;
  double lon = std::atan2(p[1], p[0]) / deg - gast_deg;
  lon = std::fmod(lon, 360.0);
  if (lon > 180) lon -= 360;
  if (lon <= -180) lon += 360;
  s.longitude = lon;
  return s;
}

horizontal horizontal_of(const vec3& d, const site& s, double gast_deg) {
  const double phi = s.latitude * deg;
  const double theta = (gast_deg + s.longitude) * deg;
  // Unit vectors of the site's east, north and zenith in the frame of date.
  const vec3 up{std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi)};
  const vec3 east{-std::sin(theta), std::cos(theta), 0};
  const vec3 north{-std::sin(phi) * std::cos(theta), -std::sin(phi) * std::sin(theta),
                   std::cos(phi)};
  const double r = norm(d);
  const double alt = std::asin(dot(d, up) / r) / deg;
  double az = std::atan2(dot(d, east), dot(d, north)) / deg;
  if (az < 0) az += 360;
  return {alt, az};
}

vec3 minus(const vec3& a, const vec3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const vec3& a, const vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double norm(const vec3& a) {
  return std::sqrt(dot(a, a));
}

double angle_between(const vec3& a, const vec3& b) {
  // atan2 of the cross product's length and the dot: exact near 0 and pi.
  const vec3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return std::atan2(norm(c), dot(a, b));
}

}  // namespace tovalin::eclipses
