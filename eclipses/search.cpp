/*
 * Supplies the instants the eclipse code needs: mean and true syzygies, a quick test of whether a
 * syzygy can bring an eclipse, and two general searches on a function of time. Mean syzygies come
 * from a linear formula and are the starting points for eclipse searches; true ones are solved
 * from the computed elongation. The general searches trust their caller to pass an interval with a
 * single minimum or a single sign change.
 */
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
  // Rounding up gives the first lunation at or after from. For 180 degrees the epoch moves on by
  // half a month, 14.765 days.
  for (double k = std::ceil((from - epoch) / synodic_month);; ++k) {
    const double jd = epoch + k * synodic_month;
    if (jd >= to) break;
    found.push_back(jd);
  }
  return found;
}

gamma_estimate estimated_gamma(double jd_tt, bool solar) {
  // The lunation k counted from the new moon of 2000 January 6, as
  // mean_syzygies counts it; a full moon's k ends in .5.
  const double half = solar ? 0.0 : 0.5;
  // Rounds to the nearest lunation of the wanted kind: 14.77 days after the epoch is 0.5 months,
  // which gives k = 0.5 for a full moon.
  const double k = std::round((jd_tt - 2451550.09766) / synodic_month - half) + half;
  const double t = k / 1236.85;  // Julian centuries from J2000.0
  const double r = 3.14159265358979323846 / 180;
  const double e = 1 - 0.002516 * t - 0.0000074 * t * t;
  const double m = r * (2.5534 + 29.10535670 * k - 0.0000014 * t * t - 0.00000011 * t * t * t);
  const double mp = r * (201.5643 + 385.81693528 * k + 0.0107582 * t * t + 0.00001238 * t * t * t -
                         0.000000058 * t * t * t * t);
  const double f = r * (160.7108 + 390.67050284 * k - 0.0016118 * t * t - 0.00000227 * t * t * t +
                        0.000000011 * t * t * t * t);
  const double node = r * (124.7746 - 1.56375588 * k + 0.0020672 * t * t + 0.00000215 * t * t * t);
  const double f1 = f - r * 0.02665 * std::sin(node);
  const double p = 0.2070 * e * std::sin(m) + 0.0024 * e * std::sin(2 * m) - 0.0392 * std::sin(mp) +
                   0.0116 * std::sin(2 * mp) - 0.0073 * e * std::sin(mp + m) +
                   0.0067 * e * std::sin(mp - m) + 0.0118 * std::sin(2 * f1);
  // This term, near 5.2, dominates gamma through sin(f1), so gamma is small only when the moon is
  // near a node; at f1 = 30 degrees it is already about 2.6.
  const double q = 5.2207 - 0.0048 * e * std::cos(m) + 0.0020 * e * std::cos(2 * m) -
                   0.3299 * std::cos(mp) - 0.0060 * e * std::cos(mp + m) +
                   0.0041 * e * std::cos(mp - m);
  const double w = std::abs(std::cos(f1));
  return {(p * std::cos(f1) + q * std::sin(f1)) * (1 - 0.0048 * w),
          0.0059 + 0.0046 * e * std::cos(m) - 0.0182 * std::cos(mp) + 0.0004 * std::cos(2 * mp) -
              0.0005 * std::cos(m + mp)};
}

bool eclipse_possible(double jd_tt, bool solar) {
  const gamma_estimate g = estimated_gamma(jd_tt, solar);
  return std::abs(g.gamma) - g.u < eclipse_gamma_limit;
}

std::vector<double> syzygies(double elongation_deg, double from, double to) {
  std::vector<double> found;
  // Days until the mean elongation next reaches the target, [0, 29.5).
  double ahead = std::fmod(elongation_deg - elongation(from) + 720, 360.0) / elongation_rate;
  // Starts a mean month early, because a true syzygy can come before its mean estimate; those
  // before from are dropped below.
  double guess = from + ahead - synodic_month;
  while (guess < to + synodic_month) {
    const double jd =
        precise::find_angle_instant(elongation, {elongation_deg, guess, elongation_rate, 3});
    if (!std::isnan(jd)) {
      // Neighbouring guesses may settle on the same syzygy; true ones are over 29 days apart, so a
      // gap of 20 separates them.
      if (jd >= from && jd < to && (found.empty() || jd - found.back() > 20)) found.push_back(jd);
      guess = jd;
    }
    guess += synodic_month;
  }
  return found;
}

// Golden-section search. Because r * r = 1 - r, one inner point of the old bracket serves the new
// one, and each step costs one evaluation. From [0, 1] with points 0.382 and 0.618, keeping the
// left part gives [0, 0.618] with points 0.236 and 0.382.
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
  // Zero counts as positive here. Equal signs also result from two crossings in the interval,
  // which go unseen.
  if ((fa < 0) == (fb < 0)) return std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 100 && b - a > time_tolerance; ++i) {
    // Secant steps alternate with halvings, so the bracket at least halves
    // every second evaluation.
    double m = (a + b) / 2;
    if (i % 2 == 0) {
      // The ends differ in sign, so the divisor is not 0. Values -1 and 3 over [0, 4] give 1.
      const double secant = a - fa * (b - a) / (fb - fa);
      if (secant > a && secant < b) m = secant;
    }
    const double fm = f(m);
    // Replaces the end whose sign matches, so the bracket keeps its sign change.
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
