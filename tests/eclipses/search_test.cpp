// The bound that skips a syzygy before any precise work: Meeus's estimate of
// gamma from the mean elements must stay close to the searched gamma of
// every eclipse of the model's span, and every eclipse well inside the
// bound, or an eclipse near the limits (the faintest penumbral ones, the
// partial ones whose axis misses the Earth) would silently go missing.
// The canon's rows and NASA's counts (nasa_canon_test, catalogue_test)
// check that none has.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "eclipses/lunar.h"
#include "eclipses/search.h"
#include "eclipses/solar.h"
#include "precise/time_scales.h"

namespace tovalin::eclipses {
namespace {

// Twice the largest difference seen (0.0027 solar, 0.0069 lunar).
constexpr double estimate_tolerance = 0.014;
// Between the bound and the furthest eclipse: more than the estimate's
// error, so an eclipse just past the furthest one found is still searched.
constexpr double least_clearance = 0.05;

struct gate_check {
  const char* kind;
  double worst_error = 0;
  double furthest = 0;  // |gamma| - u, estimated

  void check(double greatest_tt, bool solar, double gamma) {
    const gamma_estimate g = estimated_gamma(greatest_tt, solar);
    EXPECT_NEAR(g.gamma, gamma, estimate_tolerance) << kind << " " << greatest_tt;
    EXPECT_TRUE(eclipse_possible(greatest_tt, solar)) << kind << " " << greatest_tt;
    worst_error = std::max(worst_error, std::abs(g.gamma - gamma));
    furthest = std::max(furthest, std::abs(g.gamma) - g.u);
  }
  ~gate_check() {
    std::printf("%s: estimate within %.4f of gamma, furthest eclipse at %.4f (bound %.2f)\n", kind,
                worst_error, furthest, eclipse_gamma_limit);
    EXPECT_LT(furthest, eclipse_gamma_limit - least_clearance) << kind;
  }
};

TEST(EclipseGate, MeeusGammaTracksEveryEclipseOf1900To2100WellInsideTheBound) {
  const double from = precise::julian_date(1900, 3, 1);
  const double to = precise::julian_date(2100, 3, 1);
  {
    gate_check solar{"solar"};
    for (const solar_eclipse& e : solar_eclipses(from, to))
      solar.check(e.greatest_tt, true, e.gamma);
  }
  {
    gate_check lunar{"lunar"};
    for (const lunar_eclipse& e : lunar_eclipses(from, to)) lunar.check(e.greatest, false, e.gamma);
  }
}

}  // namespace
}  // namespace tovalin::eclipses
