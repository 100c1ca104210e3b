#pragma once
// The geometry every eclipse computation shares: the sun and the moon as
// geocentric vectors, the bodies' radii, and a site on the Earth's surface.
//
// Vectors are kilometres in the true equator and equinox of date (x toward
// the true equinox, z toward the true pole), from precise/positions.h: the
// apparent directions (the sun's with light time and aberration, the
// moon's with light time) scaled by the geometric distances. Nutation is
// IAU 2000B: it turns the sun and the moon together, so it moves no shadow,
// and it is within 1 mas of 2000A for the sidereal time.
//
// Radii (as NASA's eclipse canons take them):
//   Earth  6378.137 km equatorial, flattening 1/298.257223563 (WGS 84);
//   moon   k = 0.2725076 Earth radii for the penumbra, the outer contacts
//          and the magnitudes, k = 0.272281 for the umbra and the inner
//          contacts (the mean of the limb's valleys, IAU 1982 and Espenak);
//   sun    696 000 km (959.63" at one astronomical unit).

#include <array>

namespace tovalin::eclipses {

using vec3 = std::array<double, 3>;

inline constexpr double earth_radius_km = 6378.137;
inline constexpr double earth_flattening = 1 / 298.257223563;
inline constexpr double moon_radius_km = 0.2725076 * earth_radius_km;
inline constexpr double moon_umbral_radius_km = 0.272281 * earth_radius_km;
inline constexpr double sun_radius_km = 696000.0;

// The sun and the moon at one TT instant, with the Greenwich apparent
// sidereal time of its UT instant (degrees [0, 360)).
struct sun_and_moon {
  double jd_tt;
  vec3 sun_km;
  vec3 moon_km;
  double gast_deg;
};

sun_and_moon bodies_at(double jd_tt);

// The sun and the moon over a span of up to two days, sampled once and
// interpolated: the moon at 9 Chebyshev nodes, the sun at 3 (within metres
// of the direct evaluation over the span), the sidereal time advanced at
// its mean rate from the span's centre (within a millisecond of time).
// Every search of an eclipse runs on one track.
class sky_track {
 public:
  sky_track(double centre_jd_tt, double half_width_days);
  // jd_tt within the span; outside it the polynomials drift away.
  sun_and_moon at(double jd_tt) const;
  double first() const { return centre_ - half_width_; }
  double last() const { return centre_ + half_width_; }

 private:
  static constexpr int moon_nodes = 9;
  static constexpr int sun_nodes = 3;
  double centre_;
  double half_width_;
  double gast_centre_;
  std::array<vec3, moon_nodes> moon_;
  std::array<vec3, sun_nodes> sun_;
};

// A place on the Earth: geodetic latitude and longitude (degrees, north and
// east positive) on the WGS 84 ellipsoid, and the height above it in metres.
struct site {
  double latitude = 0;
  double longitude = 0;
  double elevation_m = 0;
};

// The site's geocentric vector, km, in the frame of date for a Greenwich
// apparent sidereal time (degrees); polar motion is neglected.
vec3 site_vector(const site& s, double gast_deg);

// Geodetic latitude and longitude (degrees, longitude in (-180, 180]) of a
// point on the ellipsoid given in the frame of date at a sidereal time.
site surface_place(const vec3& point_km, double gast_deg);

// Geometric altitude (degrees [-90, 90], no refraction) and azimuth
// (degrees [0, 360), from north through east) of a direction seen from the
// site, the direction in the frame of date.
struct horizontal {
  double altitude;
  double azimuth;
};
horizontal horizontal_of(const vec3& direction, const site& s, double gast_deg);

vec3 minus(const vec3& a, const vec3& b);
double dot(const vec3& a, const vec3& b);
double norm(const vec3& a);
// The angle between two directions, radians [0, pi].
double angle_between(const vec3& a, const vec3& b);

inline constexpr double deg = 3.14159265358979323846 / 180;

}  // namespace tovalin::eclipses
