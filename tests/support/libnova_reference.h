#pragma once
// Conversions for comparing our figures with libnova, an independent
// full-precision reference (VSOP87 sun, ELP 2000-82 moon) used only in tests.

#include <cmath>

#include "ephemeris/datetime.h"

namespace tovalin::testing {

// Julian day (universal time) of a Japan-time date-time.
inline double julian_day_ut(TDateTime t) {
  return t + 2415018.5 - 9.0 / 24;
}

// libnova gives positions for the J2000 equinox; ours are for the equinox of
// date. General precession in longitude: 1.396971 degrees per century.
inline double precession_since_j2000(double jd) {
  return 1.396971 * (jd - 2451545.0) / 36525.0;
}

// a - b reduced to [-180, 180], degrees.
inline double angle_difference(double a, double b) {
  return std::remainder(a - b, 360.0);
}

}  // namespace tovalin::testing
