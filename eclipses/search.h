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

// Meeus's estimate (Astronomical Algorithms, chapter 54) from the mean
// elements of the new moon (solar) or full moon (lunar) nearest jd_tt, a
// TT Julian date within 0.6 days of that syzygy: gamma, the least distance
// of the shadow's axis from the Earth's centre (solar) or of the moon's
// centre from the axis (lunar) in equatorial radii, signed, and u, the
// umbra's radius in the fundamental plane. Within 0.003 (solar) and 0.007
// (lunar) of the searched gammas over 1900-2100: a few dozen sines, against
// hundreds of thousands for one track of the precise bodies.
struct gamma_estimate {
  double gamma;
  double u;
};
gamma_estimate estimated_gamma(double jd_tt, bool solar);

// The bound that lets a syzygy be skipped before any precise work: no
// eclipse has |gamma| - u beyond 1.545 (solar) or 1.561 (lunar) in
// 1900-2100, and an estimate beyond this is 0.06 clear of both, ten times
// the estimate's error.
inline constexpr double eclipse_gamma_limit = 1.62;

// Whether the syzygy nearest jd_tt (as for estimated_gamma) may hold an
// eclipse: |gamma| - u under eclipse_gamma_limit.
bool eclipse_possible(double jd_tt, bool solar);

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
