/*
 * Carries a body's ecliptic position through declination and right ascension to the hour angle,
 * altitude and azimuth at a site. Sidereal time less right ascension gives the hour angle, from
 * which altitude_of and azimuth_of finish the work. The single-value functions and sky_position_of
 * share these helpers, so their results agree. Angles pass between functions in degrees and are
 * radians only inside the formulas.
 */
#include "sky/coordinates.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/datetime.h"
#include "ephemeris/time_argument.h"

namespace tovalin {

namespace {

double hour_angle_of(const equatorial_pos& eq, TDateTime t, double latitude, double longitude) {
  // The plain difference can leave the half-turn range: sidereal time 350 and right ascension 20
  // give 330, which becomes -30, east of the meridian.
  return normalize180(sidereal_time(t, latitude, longitude) - eq.alpha);
}

local_position local_position_at(const equatorial_pos& eq, TDateTime t, double latitude,
                                 double longitude) {
  return {eq.delta, hour_angle_of(eq, t, latitude, longitude)};
}

}  // namespace

local_position local_position_of(const astro& body, double latitude, double longitude) {
  return local_position_at(equatorial(body), body.get_datetime(), latitude, longitude);
}

sky_position sky_position_of(const astro& body, double latitude, double longitude) {
  const TDateTime t = body.get_datetime();
  // The one evaluation of the body; everything below is derived from it.
  const ecliptic_pos ecl = body.ecliptic();
  const equatorial_pos eq = equatorial_of(ecl, t);
  const local_position local = local_position_at(eq, t, latitude, longitude);
  return {ecl, eq, local.hour_angle, azimuth_of(local, latitude), altitude_of(local, latitude)};
}

equatorial_pos equatorial(const astro& body) {
  return equatorial_of(body.ecliptic(), body.get_datetime());
}

equatorial_pos equatorial_of(const ecliptic_pos& ecl, TDateTime t) {
  const double b = ecl.beta * deg2rad;
  const double l = ecl.lambda * deg2rad;
  const double e = obliquity(t) * deg2rad;
  const double delta =
      std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(l) * std::sin(e)) / deg2rad;
  const double y = std::cos(b) * std::sin(l) * std::cos(e) - std::sin(b) * std::sin(e);
  const double x = std::cos(b) * std::cos(l);
  // y and x share the factor cos(delta), which does not change the angle, and atan2 keeps the
  // quadrant. With beta 0 and lambda 90, alpha is 90 and delta equals the obliquity.
  return {delta, std::atan2(y, x) / deg2rad};
}

double sidereal_time(TDateTime t, double /*latitude*/, double longitude) {
  const double T = time_argument(t);
  const double f = time_of_day(t);
  // 325.4606 includes the clock's fixed +9 h offset from universal time.
  const double theta = 360.007700536 * T + 325.4606 + 3.879e-8 * T * T + 360 * f + longitude;
  return normalize360(theta);
}

double hour_angle(const astro& body, double latitude, double longitude) {
  return hour_angle_of(equatorial(body), body.get_datetime(), latitude, longitude);
}

double altitude(const astro& body, double latitude, double longitude) {
  return altitude_of(local_position_of(body, latitude, longitude), latitude);
}

double azimuth(const astro& body, double latitude, double longitude) {
  return azimuth_of(local_position_of(body, latitude, longitude), latitude);
}

double altitude_of(const local_position& position, double latitude) {
  const double d = position.delta * deg2rad;
  const double p = latitude * deg2rad;
  const double h = position.hour_angle * deg2rad;
  // On the meridian this reduces to 90 less the gap between latitude and declination: latitude 35
  // and declination 20 give 75.
  return std::asin(std::sin(d) * std::sin(p) + std::cos(d) * std::cos(p) * std::cos(h)) / deg2rad;
}

double azimuth_of(const local_position& position, double latitude) {
  const double d = position.delta * deg2rad;
  const double p = latitude * deg2rad;
  const double h = position.hour_angle * deg2rad;
  // The minus sign sends positive hour angles to the west: declination 0 and hour angle 90 give
  // atan2(-1, 0), -90, which normalises to 270.
  const double y = -std::cos(d) * std::sin(h);
  const double x = std::sin(d) * std::cos(p) - std::cos(d) * std::sin(p) * std::cos(h);
  return normalize360(std::atan2(y, x) / deg2rad);
}

}  // namespace tovalin
