#include "ephemeris/angles.h"

#include <cmath>

namespace tovalin {

double sin_deg(double degrees) {
  return std::sin(deg2rad * degrees);
}

namespace {

// fmod(x, 360) for 0 < x < 2^52 without the library's bit-by-bit remainder
// loop, and the same double: a remainder is always representable, so an
// exact computation gives fmod's value. q may be one off the true quotient
// (x times 1/360 is rounded twice); q * 360 is an exact integer and x minus it is a
// multiple of x's last place below 720, so every step below is exact.
double remainder_360(double x) {
  const double q = std::floor(x * (1.0 / 360.0));
  double r = x - q * 360.0;
  if (r < 0) {
    r += 360.0;
  } else if (r >= 360.0) {
    r -= 360.0;
  }
  return r;
}

constexpr double exact_remainder_limit = 4503599627370496.0;  // 2^52

}  // namespace

double normalize360(double x) {
  if (x > 0 && x < exact_remainder_limit) return remainder_360(x);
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
