#include "eclipses/search.h"

#include <cmath>
#include <limits>

#include "precise/angle_search.h"
#include "precise/positions.h"

namespace tovalin::eclipses {

namespace {

constexpr double synodic_month = 29.530588861;           // days, mean (Meeus)
constexpr double elongation_rate = 360 / synodic_month;  // degrees a day

double elongation(double jd) {
  return precise::moon_elongation(jd, precise::nutation_model::iau2000b);
}

}  // namespace

std::vector<double> mean_syzygies(double elongation_deg, double from, double to) {
  // Meeus, Astronomical Algorithms, chapter 49: the mean new moon of
  // lunation k, JDE (TT).
  const double epoch = 2451550.09766 + elongation_deg / 360 * synodic_month;
  std::vector<double> found;
  for (double k = std::ceil((from - epoch) / synodic_month);; ++k) {
    const double jd = epoch + k * synodic_month;
    if (jd >= to) break;
    found.push_back(jd);
  }
  return found;
}

bool moon_near_ecliptic(double jd_tt, double limit_deg) {
  const precise::frame_of_date frame(jd_tt, precise::nutation_model::iau2000b);
  return std::abs(precise::moon_apparent(frame).latitude) < limit_deg;
}

std::vector<double> syzygies(double elongation_deg, double from, double to) {
  std::vector<double> found;
  // Days until the mean elongation next reaches the target, [0, 29.5).
  double ahead = std::fmod(elongation_deg - elongation(from) + 720, 360.0) / elongation_rate;
  double guess = from + ahead - synodic_month;
  while (guess < to + synodic_month) {
    const double jd =
        precise::find_angle_instant(elongation, {elongation_deg, guess, elongation_rate, 3});
    if (!std::isnan(jd)) {
      if (jd >= from && jd < to && (found.empty() || jd - found.back() > 20)) found.push_back(jd);
      guess = jd;
    }
    guess += synodic_month;
  }
  return found;
}

double least_instant(const function_of_time& f, double a, double b) {
  const double r = (std::sqrt(5.0) - 1) / 2;  // the golden ratio's inverse
  double c = b - r * (b - a);
  double d = a + r * (b - a);
  double fc = f(c);
  double fd = f(d);
  while (b - a > time_tolerance) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - r * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + r * (b - a);
      fd = f(d);
    }
  }
  return (a + b) / 2;
}

double zero_instant(const function_of_time& f, double a, double b) {
  double fa = f(a);
  double fb = f(b);
  if ((fa < 0) == (fb < 0)) return std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 100 && b - a > time_tolerance; ++i) {
    // Secant steps alternate with halvings, so the bracket at least halves
    // every second evaluation.
    double m = (a + b) / 2;
    if (i % 2 == 0) {
      const double secant = a - fa * (b - a) / (fb - fa);
      if (secant > a && secant < b) m = secant;
    }
    const double fm = f(m);
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
      fb = fm;
    }
  }
  return (a + b) / 2;
}

}  // namespace tovalin::eclipses
