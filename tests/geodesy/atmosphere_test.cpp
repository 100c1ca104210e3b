#include "geodesy/atmosphere.h"

#include <gtest/gtest.h>

namespace tovalin::geodesy {
namespace {

// The standard atmosphere's published values and the refraction's
// textbook figures (about 34' at the horizon, 1' at 45 degrees).
TEST(Atmosphere, StandardAirAndRefraction) {
  const air sea = standard_air(0);
  EXPECT_DOUBLE_EQ(sea.pressure_hpa, 1013.25);
  EXPECT_DOUBLE_EQ(sea.temperature_c, 15);
  const air high = standard_air(3776);
  EXPECT_NEAR(high.pressure_hpa, 634.6, 0.1);  // ISA at 3776 m
  EXPECT_NEAR(high.temperature_c, -9.544, 1e-9);
  EXPECT_NEAR(astronomical_refraction(0, sea) * 60, 28.6, 0.1);  // 34.5' once apparent
  EXPECT_NEAR(astronomical_refraction(45, sea) * 60, 0.99, 0.02);
  EXPECT_LT(astronomical_refraction(0, high), astronomical_refraction(0, sea));
  // Below -1.5 degrees the value at -1.5, never a turn back.
  EXPECT_DOUBLE_EQ(astronomical_refraction(-3, sea), astronomical_refraction(-1.5, sea));
  EXPECT_GT(astronomical_refraction(-1.5, sea), astronomical_refraction(-1, sea));
  EXPECT_GE(astronomical_refraction(89.9, sea), 0);
}

}  // namespace
}  // namespace tovalin::geodesy
