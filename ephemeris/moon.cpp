#include "ephemeris/moon.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/series_tables.h"
#include "ephemeris/time_argument.h"

namespace tovalin {

namespace {

// Mean elements of the lunar orbit, degrees, at T Julian years from J2000.0
// (not reduced; callers reduce the argument of each sine).
double mean_argument_of_latitude(double T) {
  return 4832.0202 * T + 93.273;
}
double mean_anomaly(double T) {
  return 4771.9886 * T + 134.961;
}
double mean_longitude(double T) {
  return 4812.67881 * T + 218.3161;
}

constexpr double latitude_main_amplitude = 5.1282;  // degrees: about the orbit's inclination
constexpr double centre_main_amplitude =
    6.2887;  // degrees: main term of the equation of the centre

}  // namespace

ecliptic_pos moon::ecliptic() const {
  const double T = time_argument(get_datetime());
  // Periodic corrections to the argument of latitude, then the latitude's
  // own periodic terms (degrees).
  const double latitude_argument_correction = series_sum(moon_latitude_argument_terms, T);
  const double latitude_terms = series_sum(moon_latitude_terms, T);
  const double beta =
      sin_deg(normalize360(mean_argument_of_latitude(T) + latitude_argument_correction)) *
          latitude_main_amplitude +
      latitude_terms;
  // Periodic corrections to the mean anomaly (degrees).
  const double anomaly_correction = series_sum(moon_longitude_argument_terms, T);
  double l = mean_longitude(T);  // not reduced until the end
  l = sin_deg(normalize360(mean_anomaly(T) + anomaly_correction)) * centre_main_amplitude + l;
  l = series_sum(moon_longitude_terms, T) + l;
  return {beta, normalize360(l)};
}

double moon::distance() const {
  return 0.0;
}

double moon::parallax() const {
  return series_sum(moon_parallax_terms, time_argument(get_datetime()));
}

double moon::horizon_altitude() const {
  return -refraction_at_horizon + parallax();
}

double moon::twilight_altitude() const {
  return twilight_depression + parallax();
}

}  // namespace tovalin
