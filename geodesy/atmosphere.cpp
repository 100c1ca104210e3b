#include "geodesy/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace tovalin::geodesy {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;
// Below this geometric altitude, degrees, the formula's value there.
constexpr double lowest_formula_altitude = -1.5;

}  // namespace

air standard_air(double height_m) {
  // The troposphere's lapse rate, 0.0065 K/m, and the barometric exponent
  // g M / (R L) = 5.25588.
  const double t0 = 288.15;
  const double t = t0 - 0.0065 * height_m;
  return {1013.25 * std::pow(t / t0, 5.25588), t - 273.15};
}

double astronomical_refraction(double geometric_altitude, const air& a) {
  const double h = std::max(geometric_altitude, lowest_formula_altitude);
  const double arcmin = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * degree);
  const double scale = (a.pressure_hpa / 1010) * (283 / (273 + a.temperature_c));
  return std::max(0.0, arcmin * scale / 60);
}

double terrestrial_refraction(double distance_km, double k) {
  return k * distance_km / (2 * mean_earth_radius_km) / degree;
}

double horizon_distance_km(double height_m, double k) {
  if (height_m <= 0) return 0;
  return std::sqrt(2 * mean_earth_radius_km * (height_m / 1000) / (1 - k));
}

}  // namespace tovalin::geodesy
