/*
 * Computes geocentric apparent places of the sun and moon with ERFA, and the angles derived from
 * them. A frame_of_date holds the nutation and the rotation matrix for one TT instant. Each body's
 * position is taken in GCRS axes, corrected for the travel of light, rotated by that matrix and
 * turned into ecliptic and equatorial coordinates by place_of. Passing one frame to several
 * functions saves repeating the nutation series and keeps their results in the same axes.
 */
#include "precise/positions.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "precise/time_scales.h"

namespace tovalin::precise {

namespace {

using vec3 = std::array<double, 3>;

constexpr double degrees_per_radian = 180 / ERFA_DPI;

// Light time per AU in days.
constexpr double light_days_per_au = ERFA_AULT / ERFA_DAYSEC;

double norm(const vec3& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

vec3 rotate(const std::array<std::array<double, 3>, 3>& r, const vec3& p) {
  vec3 out{};
  for (int i = 0; i < 3; ++i) out[i] = r[i][0] * p[0] + r[i][1] * p[1] + r[i][2] * p[2];
  return out;
}

// A direction (any length) in the true equator of date, with its distance,
// as an apparent place.
apparent_place place_of(const vec3& direction_true, double distance_km, const frame_of_date& f) {
  // Only the direction of the input counts: it is scaled to distance_km, so it must not be the
  // zero vector.
  const double length = norm(direction_true);
  vec3 p{};
  for (int i = 0; i < 3; ++i) p[i] = direction_true[i] / length * distance_km;
  double ra = 0, dec = 0;
  eraC2s(p.data(), &ra, &dec);
  // Ecliptic of date: a rotation about x by the true obliquity.
  const double eps = (f.mean_obliquity() + f.nutation_obliquity()) / degrees_per_radian;
  const double ce = std::cos(eps), se = std::sin(eps);
  vec3 e = {p[0], ce * p[1] + se * p[2], -se * p[1] + ce * p[2]};
  double lon = 0, lat = 0;
  eraC2s(e.data(), &lon, &lat);
  // eraC2s gives longitudes from -180 to 180 degrees; eraAnp brings them into [0, 360). Latitude
  // and declination keep their sign.
  return {eraAnp(lon) * degrees_per_radian,
          lat * degrees_per_radian,
          eraAnp(ra) * degrees_per_radian,
          dec * degrees_per_radian,
          distance_km,
          p};
}

}  // namespace

// Nutation comes first because eraPn06 takes both angles as input. Its last output combines frame
// bias, precession and nutation, and is the one matrix kept.
frame_of_date::frame_of_date(double jd_tt, nutation_model model) : jd_tt_(jd_tt) {
  if (model == nutation_model::iau2000a) {
    eraNut06a(jd_tt, 0, &dpsi_rad_, &deps_rad_);
  } else {
    eraNut00b(jd_tt, 0, &dpsi_rad_, &deps_rad_);
  }
  double rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
  eraPn06(jd_tt, 0, dpsi_rad_, deps_rad_, &mean_obliquity_rad_, rb, rp, rbp, rn, rbpn);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rbpn_[i][j] = rbpn[i][j];
  }
}

double frame_of_date::mean_obliquity() const {
  return mean_obliquity_rad_ * degrees_per_radian;
}
double frame_of_date::nutation_longitude() const {
  return dpsi_rad_ * degrees_per_radian;
}
double frame_of_date::nutation_obliquity() const {
  return deps_rad_ * degrees_per_radian;
}

apparent_place sun_apparent(const frame_of_date& frame) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(frame.jd_tt(), 0, pvh, pvb);
  vec3 sun_geometric{}, sun_retarded{}, earth_velocity_c{};
  // pvh is the Earth as seen from the sun, so its negative is the sun as seen from the Earth.
  for (int i = 0; i < 3; ++i) sun_geometric[i] = -pvh[0][i];  // AU
  const double light_days = norm(sun_geometric) * light_days_per_au;
  for (int i = 0; i < 3; ++i) {
    // The sun's barycentric position one light time earlier, from the Earth.
    const double sun_velocity = pvb[1][i] - pvh[1][i];  // AU/day
    sun_retarded[i] = sun_geometric[i] - sun_velocity * light_days;
    earth_velocity_c[i] = pvb[1][i] * light_days_per_au;  // in units of c
  }
  const double distance_au = norm(sun_retarded);
  double natural[3], aberrated[3];
  for (int i = 0; i < 3; ++i) natural[i] = sun_retarded[i] / distance_au;
  const double v2 = earth_velocity_c[0] * earth_velocity_c[0] +
                    earth_velocity_c[1] * earth_velocity_c[1] +
                    earth_velocity_c[2] * earth_velocity_c[2];
  // Aberration comes from the Earth's barycentric velocity. eraAb needs a unit direction, the
  // velocity in units of c, the sun's distance in AU for its light-bending term, and the
  // reciprocal of the Lorentz factor.
  eraAb(natural, earth_velocity_c.data(), distance_au, std::sqrt(1 - v2), aberrated);
  return place_of(rotate(frame.gcrs_to_true(), {aberrated[0], aberrated[1], aberrated[2]}),
                  norm(sun_geometric) * km_per_au, frame);
}

apparent_place moon_apparent(const frame_of_date& frame) {
  double pv[2][3];
  eraMoon98(frame.jd_tt(), 0, pv);
  const vec3 geometric = {pv[0][0], pv[0][1], pv[0][2]};  // AU, GCRS
  const double light_days = norm(geometric) * light_days_per_au;
  vec3 retarded{};
  // pv[1] is the moon's velocity relative to the Earth, so this one shift covers light time and,
  // to first order, aberration. Adding eraAb as for the sun would count aberration twice.
  for (int i = 0; i < 3; ++i) retarded[i] = geometric[i] - pv[1][i] * light_days;
  return place_of(rotate(frame.gcrs_to_true(), retarded), norm(geometric) * km_per_au, frame);
}

// Builds a frame for this call alone; for both bodies at one instant, the overload taking a frame
// avoids doing that twice.
apparent_place sun_apparent(double jd_tt) {
  return sun_apparent(frame_of_date(jd_tt));
}

apparent_place moon_apparent(double jd_tt) {
  return moon_apparent(frame_of_date(jd_tt));
}

double moon_elongation(double jd_tt, nutation_model model) {
  const frame_of_date frame(jd_tt, model);
  const double e = moon_apparent(frame).longitude - sun_apparent(frame).longitude;  // (-360, 360)
  const double reduced = e < 0 ? e + 360 : e;
  // Moon at 10 and sun at 350 give -340, then 20. A tiny negative difference plus 360 can round to
  // exactly 360, which becomes 0 to keep the range [0, 360).
  return reduced >= 360 ? 0.0 : reduced;
}

double sun_longitude(double jd_tt, nutation_model model) {
  return sun_apparent(frame_of_date(jd_tt, model)).longitude;
}

double greenwich_apparent_sidereal_time(double jd_ut, const frame_of_date& frame) {
  double rbpn[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rbpn[i][j] = frame.gcrs_to_true()[i][j];
  }
  // UT drives the Earth's rotation angle and TT the precession terms, so jd_ut and the frame must
  // stand for the same instant.
  return eraGst06(jd_ut, 0, frame.jd_tt(), 0, rbpn) * degrees_per_radian;
}

double greenwich_apparent_sidereal_time(double jd_ut) {
  return greenwich_apparent_sidereal_time(jd_ut, frame_of_date(tt_from_ut(jd_ut)));
}

}  // namespace tovalin::precise
