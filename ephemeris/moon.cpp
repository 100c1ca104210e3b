#include "ephemeris/moon.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/series_tables.h"
#include "ephemeris/time_argument.h"

namespace tovalin {

ecliptic_pos moon::ecliptic() const {
  const double T = time_argument(get_datetime());
  const double a = series_sum(moon_latitude_argument_terms, T);
  const double b = series_sum(moon_latitude_terms, T);
  const double beta = sin_deg(normalize360(4832.0202 * T + 93.273 + a)) * 5.1282 + b;
  const double c = series_sum(moon_longitude_argument_terms, T);
  double l = 4812.67881 * T + 218.3161;  // mean longitude, not yet reduced
  l = sin_deg(normalize360(4771.9886 * T + 134.961 + c)) * 6.2887 + l;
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
