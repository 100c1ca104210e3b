#pragma once
// Angle arithmetic shared by the sun and moon models and the sky routines.
// All angles are doubles in degrees.

namespace tovalin {

#ifdef __FAST_MATH__
#error "Build without -ffast-math: the figures must be the exact doubles of the formulas."
#endif

// Degrees to radians with pi taken as 3.141592653 (not the full-precision
// 0.017453292519943295): every sine and cosine takes its argument through
// this factor, and every inverse result is divided by it.
constexpr double deg2rad = 0.017453292516666667;

// Sine of an angle in degrees, through deg2rad.
double sin_deg(double degrees);

// Angle reduced to [0, 360). For negative angles this equals adding 360 one
// turn at a time; it also stays finite and fast for huge magnitudes.
double normalize360(double x);

// Angle reduced to (-180, 180]; exactly 180 stays 180.
double normalize180(double x);

// One term of a periodic series: amplitude * sin(rate * T + phase).
struct series_row {
  double amplitude;  // degrees, or log10 of AU for the sun's distance; < 0 ends a table
  double phase;      // degrees
  double rate;       // degrees per Julian year
};

// Sum of the terms of a table closed by a row with negative amplitude, taken
// in table order: each term is added to the running sum (term + sum).
double series_sum(const series_row* table, double T);

}  // namespace tovalin
