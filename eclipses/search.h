#pragma once
// The searches the eclipses share: the syzygies, the least value of a
// quantity in an interval and the instant a quantity crosses zero.

#include <functional>
#include <vector>

namespace tovalin::eclipses {

using function_of_time = std::function<double(double jd_tt)>;

// How closely the searches bring an instant, days (about 0.01 s).
inline constexpr double time_tolerance = 1e-7;

// The mean syzygies (Meeus's mean phases, within 0.6 days of the true
// ones) of the given elongation, 0 or 180 degrees, with from <= jd < to,
// in order: where an eclipse's search starts.
std::vector<double> mean_syzygies(double elongation_deg, double from_jd_tt, double to_jd_tt);

// Whether the moon's ecliptic latitude at jd_tt is within limit_deg: a
// syzygy whose moon is further from the ecliptic can hold no eclipse.
bool moon_near_ecliptic(double jd_tt, double limit_deg);

// The TT instants of the new moons (elongation 0 degrees) or the full moons
// (180) with from <= jd < to, in order.
std::vector<double> syzygies(double elongation_deg, double from_jd_tt, double to_jd_tt);

// The instant in [a, b] at which f is least, by golden-section search to
// time_tolerance; f must have one minimum there (true of a shadow's
// distance within hours of a syzygy). Returns a or b if f grows or falls
// throughout.
double least_instant(const function_of_time& f, double a, double b);

// The instant in [a, b] at which f crosses zero, by bisection with a
// secant step to time_tolerance; f(a) and f(b) must differ in sign.
// Returns NaN when they do not.
double zero_instant(const function_of_time& f, double a, double b);

}  // namespace tovalin::eclipses
