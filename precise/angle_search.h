#pragma once
// The one search for "the instant at which an angle reaches a value": the
// sun's longitude at a solar term, the moon's elongation at a phase.

#include <functional>

namespace tovalin::precise {

// An angle of time: degrees (any value; compared modulo 360) at a Julian
// date (the caller's scale, usually TT).
using angle_of_time = std::function<double(double jd)>;

struct angle_search {
  double target = 0;     // degrees; any value, reduced modulo 360
  double guess = 0;      // Julian date near the instant, where the search starts
  double rate = 1;       // the angle's mean rate, degrees a day, > 0 (the sun
                         // 0.9856, the elongation 12.19)
  double max_days = 20;  // a result further from guess than this is a failure
};

// How close the search brings the instant: it stops when a step is shorter
// than this, in days (about 0.9 ms).
inline constexpr double angle_search_tolerance = 1e-8;

// The Julian date, near s.guess, at which angle(jd) - s.target reduced to
// (-180, 180] crosses zero going up. The angle must grow through the
// crossing without turning back within max_days of it (true of the sun's
// longitude and the moon's elongation). Secant steps on the reduced
// difference, the first from the mean rate; each step is kept within a
// bracket once one is found, so that the search cannot run away. Returns
// NaN when 40 evaluations do not reach the tolerance or the result lies
// more than max_days from the guess.
double find_angle_instant(const angle_of_time& angle, const angle_search& s);

// x reduced to (-180, 180] degrees.
double reduce180(double x);

}  // namespace tovalin::precise
