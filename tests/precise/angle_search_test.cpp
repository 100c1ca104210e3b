#include "precise/angle_search.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovalin::precise {
namespace {

// An angle that grows unevenly, like the sun's: 1 degree a day plus a
// wobble of 2 degrees, with its crossings known in closed form only at the
// wobble's zeros.
double uneven(double t) {
  return 1.0 * t + 2.0 * std::sin(t * 2 * M_PI / 365.25);
}

TEST(AngleSearch, FindsTheCrossingOfAnUnevenAngleFromAFarGuess) {
  // At t = 365.25 / 2 the wobble is 0 and the angle is 182.625.
  const double t = find_angle_instant(uneven, {182.625, 175, 1.0, 30});
  EXPECT_NEAR(t, 365.25 / 2, 1e-7);
  EXPECT_NEAR(uneven(t), 182.625, 1e-8);
}

TEST(AngleSearch, TargetsAreTakenModulo360) {
  // 12 degrees a day from -30: 0 (= 360 = -360) is reached at t = 2.5.
  auto line = [](double t) { return -30 + 12 * t; };
  for (const double target : {0.0, 360.0, -360.0, 720.0}) {
    EXPECT_NEAR(find_angle_instant(line, {target, 0, 12, 5}), 2.5, 1e-9) << target;
  }
  // 350 = -10 is reached at t = 20 / 12, and again 30 days later: the
  // crossing nearest the guess.
  EXPECT_NEAR(find_angle_instant(line, {350, 0, 12, 5}), 20 / 12.0, 1e-9);
}

TEST(AngleSearch, FailsWithNaNBeyondItsReach) {
  auto line = [](double t) { return t; };
  EXPECT_TRUE(std::isnan(find_angle_instant(line, {100, 0, 1, 50})));
  // An angle that never moves cannot reach anything.
  auto still = [](double) { return 10.0; };
  EXPECT_TRUE(std::isnan(find_angle_instant(still, {20, 0, 1, 50})));
}

}  // namespace
}  // namespace tovalin::precise
