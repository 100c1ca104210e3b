#include "ephemeris/angles.h"

#include <cmath>

namespace tovalin {

double sin_deg(double degrees) {
  return std::sin(deg2rad * degrees);
}

double normalize360(double x) {
  if (x < 0) {
    // Adding 360 turn by turn is exact until the last addition (360 is a
    // multiple of the spacing of every double below 2^56 in magnitude), so it
    // equals one exact remainder followed by that last rounded addition.
    x = std::fmod(x, 360.0);
    if (x < 0) x += 360.0;
    if (x == 0) x = 0.0;  // a remainder of -0 stands for a whole number of turns
  }
  return std::fmod(x, 360.0);
}

double normalize180(double x) {
  const double y = normalize360(x);
  return y > 180 ? y - 360 : y;
}

double series_sum(const series_row* table, double T) {
  double sum = 0;
  for (const series_row* row = table; !(row->amplitude < 0); ++row) {
    sum = row->amplitude * sin_deg(normalize360(row->rate * T + row->phase)) + sum;
  }
  return sum;
}

}  // namespace tovalin
