// Angle reduction and the periodic-series evaluator.

#include "ephemeris/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace tovalin {
namespace {

struct angle_case {
  double in;
  double out;
};

TEST(Normalize, ReducesToTheDocumentedRanges) {
  for (const angle_case c : {angle_case{-90, 270}, {-720, 0}, {360, 0}, {0, 0}, {725, 5}}) {
    EXPECT_EQ(normalize360(c.in), c.out) << c.in;
  }
  for (const angle_case c :
       {angle_case{180, 180}, {181, -179}, {-180, 180}, {540, 180}, {-90, -90}}) {
    EXPECT_EQ(normalize180(c.in), c.out) << c.in;
  }
}

TEST(Normalize, EqualsAddingOneTurnAtATimeAndStaysBounded) {
  const auto turn_by_turn = [](double x) {
    while (x < 0) x += 360;
    return std::fmod(x, 360);
  };
  for (double x = -2.5e6; x < 2.5e6; x += 9876.54321) {
    ASSERT_EQ(normalize360(x), turn_by_turn(x)) << x;
    const double tiny = -std::ldexp(1.0, -60) * (1 + x * 1e-7);
    ASSERT_EQ(normalize360(tiny), turn_by_turn(tiny));
  }
  EXPECT_EQ(normalize360(-360 * 3.0), 0.0);
  EXPECT_FALSE(std::signbit(normalize360(-360 * 3.0)));
  // Magnitudes where turn-by-turn addition would never end.
  for (const double huge : {-1e20, -1e300, 1e300}) {
    const double r = normalize360(huge);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 360.0);
  }
  EXPECT_TRUE(std::isnan(normalize360(-INFINITY)));
  EXPECT_TRUE(std::isnan(normalize360(NAN)));
}

TEST(Normalize, PositiveAnglesGiveTheLibrarysRemainderBitForBit) {
  // Random doubles over the model's arguments (rates up to 23281 degrees a
  // year for two centuries) and beyond, and the neighbours of whole turns,
  // where a rounded quotient is one off.
  std::uint64_t state = 0x9e3779b97f4a7c15u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 2000000; ++i) {
    const double unit = static_cast<double>(next() >> 11) * 0x1p-53;  // [0, 1)
    const double x = std::ldexp(unit, static_cast<int>(next() % 60) - 6);
    ASSERT_EQ(normalize360(x), std::fmod(x, 360.0)) << x;
    const double turns = 360.0 * static_cast<double>(next() % 100000000);
    for (const double near : {std::nextafter(turns, 0.0), turns, std::nextafter(turns, 1e300)}) {
      ASSERT_EQ(normalize360(near), std::fmod(near, 360.0)) << near;
    }
  }
  EXPECT_TRUE(std::signbit(normalize360(-0.0)));  // as fmod gives it
}

TEST(SeriesSum, StopsAtTheFirstNegativeAmplitudeOnly) {
  const series_row only_sentinel[] = {{-1, -1, -1}, {5, 90, 0}};
  EXPECT_EQ(series_sum(only_sentinel, 3.0), 0.0);
  const series_row with_zero[] = {{0, 90, 0}, {2, 90, 0}, {-1, -1, -1}, {7, 90, 0}};
  EXPECT_EQ(series_sum(with_zero, 3.0), 2 * std::sin(deg2rad * 90));
}

}  // namespace
}  // namespace tovalin
