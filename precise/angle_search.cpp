#include "precise/angle_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovalin::precise {

double reduce180(double x) {
  double r = std::fmod(x, 360.0);  // (-360, 360)
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

double find_angle_instant(const angle_of_time& angle, const angle_search& s) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto difference = [&](double jd) { return reduce180(angle(jd) - s.target); };
  // The bracket: the latest instant seen below the target and the earliest
  // above it (the angle grows, so the crossing lies between).
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  auto narrow = [&](double t, double d) {
    if (d < 0) low = std::max(low, t);
    if (d > 0) high = std::min(high, t);
  };
  double t0 = s.guess;
  double d0 = difference(t0);
  narrow(t0, d0);
  double t1 = t0 - d0 / s.rate;
  for (int evaluation = 2; evaluation <= 40; ++evaluation) {
    if (!(std::fabs(t1 - s.guess) <= s.max_days)) return nan;
    const double d1 = difference(t1);
    if (d1 == 0) return t1;
    narrow(t1, d1);
    double next = d1 == d0 ? t1 - d1 / s.rate : t1 - d1 * (t1 - t0) / (d1 - d0);
    if (std::fabs(next - t1) < angle_search_tolerance) {
      return std::fabs(next - s.guess) <= s.max_days ? next : nan;
    }
    // A secant step that leaves a known bracket is replaced by its midpoint.
    if (std::isfinite(low) && std::isfinite(high) && !(next > low && next < high)) {
      next = (low + high) / 2;
    }
    t0 = t1;
    d0 = d1;
    t1 = next;
  }
  return nan;
}

}  // namespace tovalin::precise
