// The moon model: the worked dates, its invariants, and agreement with an
// independent full-precision ephemeris (libnova's ELP 2000-82).

#include "ephemeris/moon.h"

#include <gtest/gtest.h>
#include <libnova/lunar.h>

#include <cmath>

#include "ephemeris/sun.h"
#include "support/libnova_reference.h"

namespace tovalin {
namespace {

using testing::angle_difference;
using testing::julian_day_ut;
using testing::precession_since_j2000;

TEST(MoonModel, FiguresOfMarch10th2010At2100) {
  const moon m(encode_date_time(2010, 3, 10, 21, 0, 0));
  // The moon covers some 13 degrees a day, so half a degree is about an hour of its motion.
  EXPECT_NEAR(m.ecliptic().lambda, 291, 0.5);
  EXPECT_NEAR(m.parallax(), 0.90, 0.01);
  // The moon's parallax of nearly a degree outweighs refraction and the disc's radius, so its
  // altitude at rising is positive where the sun's is negative.
  EXPECT_GT(m.horizon_altitude(), 0.0);
  EXPECT_EQ(m.twilight_altitude(), -7.361 + m.parallax());
}

TEST(MoonModel, NewMoonOfJanuary15th2010AndNegativeLatitude) {
  const TDateTime new_moon = encode_date_time(2010, 1, 15, 16, 11, 0);
  // The moon gains about half a degree an hour on the sun, so 0.005 degrees pins the new moon to
  // well under a minute.
  EXPECT_NEAR(angle_difference(moon(new_moon).ecliptic().lambda, sun(new_moon).ecliptic().lambda),
              0, 0.005);
  EXPECT_NEAR(moon(encode_date_time(2010, 6, 21, 20, 28, 0)).ecliptic().beta, -5.0, 0.05);
}

TEST(MoonModel, InvariantsHoldOverTwoCenturies) {
  for (TDateTime t = 0.3; t < 73000; t += 97.77) {
    const moon m(t);
    // The moon model reports no distance, only a constant zero; its nearness shows in the
    // parallax.
    ASSERT_EQ(m.distance(), 0.0);
    ASSERT_GE(m.ecliptic().lambda, 0.0);
    ASSERT_LT(m.ecliptic().lambda, 360.0);
    ASSERT_GT(m.horizon_altitude(), 0.0);
  }
}

TEST(MoonModel, MovingTheBodyEqualsBuildingANewOne) {
  moon moved(1000.5);
  for (const TDateTime t : {0.0, 36526.375, 40247.875, 73050.999}) {
    moved.set_datetime(t);
    EXPECT_EQ(moved.get_datetime(), t);
    EXPECT_EQ(moved.ecliptic().beta, moon(t).ecliptic().beta);
    EXPECT_EQ(moved.parallax(), moon(t).parallax());
  }
}

TEST(MoonModel, AgreesWithElp2000WithinTheSeriesTruncation) {
  double longitude = 0, latitude = 0, parallax = 0;
  for (int year = 1950; year <= 2050; ++year) {
    // Months 1, 6 and 11, with a day and hour that shift with the year: 1950 gives the 19th at
    // 06:30. The day stays within 1 to 28, so it exists in each month.
    for (int month = 1; month <= 12; month += 5) {
      const TDateTime t = encode_date_time(year, month, 1 + year % 28, year % 24, 30);
      const double jd = julian_day_ut(t);
      ln_lnlat_posn m{};
      ln_get_lunar_ecl_coords(jd, &m, 0);
      const moon ours(t);
      // The sum can pass 360, which is why it is compared through angle_difference and not by
      // subtraction.
      const double reference = m.lng + precession_since_j2000(jd);
      longitude =
          std::fmax(longitude, std::fabs(angle_difference(ours.ecliptic().lambda, reference)));
      latitude = std::fmax(latitude, std::fabs(ours.ecliptic().beta - m.lat));
      const double reference_parallax =
          std::asin(6378.14 / ln_get_lunar_earth_dist(jd)) * 180 / M_PI;
      parallax = std::fmax(parallax, std::fabs(ours.parallax() - reference_parallax));
    }
  }
  EXPECT_LT(longitude, 0.04);
  EXPECT_LT(latitude, 0.015);
  EXPECT_LT(parallax, 0.003);
}

}  // namespace
}  // namespace tovalin
