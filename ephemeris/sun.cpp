#include "ephemeris/sun.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/series_tables.h"
#include "ephemeris/time_argument.h"

namespace tovalin {

namespace {

constexpr double radius_at_1_au = 0.266994;     // degrees
constexpr double parallax_at_1_au = 0.0024428;  // degrees

}  // namespace

ecliptic_pos sun::ecliptic() const {
  const double T = time_argument(get_datetime());
  double s = series_sum(sun_longitude_terms, T);
  // Main term of the equation of the centre; its argument is the mean anomaly.
  s = (1.9146 - 0.00005 * T) * sin_deg(normalize360(359.991 * T + 357.538)) + s;
  s = normalize360(360.00769 * T + 280.4603) + s;  // mean longitude
  return {0.0, normalize360(s)};
}

double sun::distance() const {
  const double T = time_argument(get_datetime());
  double s = series_sum(sun_distance_terms, T);
  s = (0.007256 - 0.0000002 * T) * sin_deg(normalize360(359.991 * T + 267.54)) + s;
  return std::pow(10.0, s);
}

double sun::parallax() const {
  return parallax_at_1_au / distance();
}

double sun::horizon_altitude() const {
  // parallax() divides by the same distance: one evaluation serves both.
  const double d = distance();
  return -(radius_at_1_au / d) - refraction_at_horizon + parallax_at_1_au / d;
}

double sun::twilight_altitude() const {
  return twilight_depression + parallax();
}

}  // namespace tovalin
