// Sun and moon models: the worked dates, invariants, and agreement with an
// independent full-precision ephemeris (libnova: VSOP87 sun, ELP 2000-82 moon).

#include <gtest/gtest.h>
#include <libnova/lunar.h>
#include <libnova/solar.h>

#include <cmath>

#include "ephemeris/moon.h"
#include "ephemeris/sun.h"

namespace tovalin {
namespace {

// Julian day (universal time) of a Japan-time date-time.
double julian_day_ut(TDateTime t) {
  // Day 0 is midnight on 30 December 1899, Julian day 2415018.5, and Japan is nine hours ahead of
  // universal time. Noon on 1 January 2000 is 36526.5, which gives 2451545.0 - 0.375 =
  // 2451544.625, or 03:00 UT.
  return t + 2415018.5 - 9.0 / 24;
}

// libnova gives positions for the J2000 equinox; ours are for the equinox of
// date. General precession in longitude: 1.396971 degrees per century.
double precession_since_j2000(double jd) {
  // Negative before 2000: about -0.70 degrees in 1950 and +0.70 in 2050, some seventy times the
  // sun's tolerance in the comparison below.
  return 1.396971 * (jd - 2451545.0) / 36525.0;
}

double angle_difference(double a, double b) {
  // The short way round the circle, within 180 degrees either side: 359.99 against 0.01 gives
  // -0.02, not 359.98.
  return std::remainder(a - b, 360.0);
}

TEST(SunModel, MarchEquinoxFallsSecondsBefore0232OnMarch21st2010) {
  // Longitude starts again from 0 at the equinox, so readings a minute apart lie at opposite ends
  // of the range. Less than 0.0001 degrees at 02:32:00 means the equinox passed under nine seconds
  // before.
  const ecliptic_pos at = sun(encode_date_time(2010, 3, 21, 2, 32, 0)).ecliptic();
  EXPECT_GT(at.lambda, 0.0);
  EXPECT_LT(at.lambda, 0.0001);  // the sun moves about 0.0007 degrees a minute
  EXPECT_GT(sun(encode_date_time(2010, 3, 21, 2, 31, 0)).ecliptic().lambda, 359.999);
}

TEST(SunModel, ReachesNinetyDegreesAtTheJuneSolstice) {
  // Starting at 1 makes the test fail if the sun never comes near 90 degrees that day. With a
  // sample each minute, one lies within about 0.00035 degrees of the solstice.
  double closest = 1;
  for (int minute = 0; minute < 24 * 60; ++minute) {
    const TDateTime t = encode_date_time(2010, 6, 21, minute / 60, minute % 60);
    closest = std::fmin(closest, std::fabs(sun(t).ecliptic().lambda - 90));
  }
  EXPECT_LT(closest, 0.001);
}

TEST(Bodies, FiguresOfMarch10th2010At2100) {
  const TDateTime t = encode_date_time(2010, 3, 10, 21, 0, 0);
  const sun s(t);
  const moon m(t);
  EXPECT_GT(s.ecliptic().lambda, 349.5);
  EXPECT_LT(s.ecliptic().lambda, 350.0);
  EXPECT_NEAR(m.ecliptic().lambda, 291, 0.5);
  EXPECT_NEAR(s.distance(), 0.99, 0.005);
  EXPECT_NEAR(m.parallax(), 0.90, 0.01);
  EXPECT_NEAR(s.horizon_altitude(), -0.85, 0.01);
  EXPECT_GT(m.horizon_altitude(), 0.0);
  // Compared exactly, so the class must add these same two terms without further rounding.
  EXPECT_EQ(s.twilight_altitude(), -7.361 + s.parallax());
  EXPECT_EQ(m.twilight_altitude(), -7.361 + m.parallax());
}

TEST(Bodies, NewMoonOfJanuary15th2010AndNegativeLunarLatitude) {
  const TDateTime new_moon = encode_date_time(2010, 1, 15, 16, 11, 0);
  EXPECT_NEAR(angle_difference(moon(new_moon).ecliptic().lambda, sun(new_moon).ecliptic().lambda),
              0, 0.005);
  EXPECT_NEAR(moon(encode_date_time(2010, 6, 21, 20, 28, 0)).ecliptic().beta, -5.0, 0.05);
}

TEST(Bodies, InvariantsHoldOverTwoCenturies) {
  // The fractional step moves the hour as well as the season, giving 747 dates. ASSERT stops at
  // the first bad one instead of reporting hundreds.
  for (TDateTime t = 0.3; t < 73000; t += 97.77) {
    const sun s(t);
    const moon m(t);
    ASSERT_EQ(s.ecliptic().beta, 0.0);
    ASSERT_EQ(m.distance(), 0.0);
    ASSERT_GT(s.distance(), 0.98);
    ASSERT_LT(s.distance(), 1.02);
    ASSERT_GE(m.ecliptic().lambda, 0.0);
    ASSERT_LT(m.ecliptic().lambda, 360.0);
    ASSERT_GT(m.horizon_altitude(), 0.0);
  }
}

// set_datetime must renew every figure, with nothing left over from day 1000.5; the same
// arithmetic then gives identical doubles.
TEST(Bodies, MovingABodyEqualsBuildingANewOne) {
  sun moved_sun(1000.5);
  moon moved_moon(1000.5);
  for (const TDateTime t : {0.0, 36526.375, 40247.875, 73050.999}) {
    moved_sun.set_datetime(t);
    moved_moon.set_datetime(t);
    EXPECT_EQ(moved_sun.get_datetime(), t);
    EXPECT_EQ(moved_sun.ecliptic().lambda, sun(t).ecliptic().lambda);
    EXPECT_EQ(moved_sun.horizon_altitude(), sun(t).horizon_altitude());
    EXPECT_EQ(moved_moon.ecliptic().beta, moon(t).ecliptic().beta);
    EXPECT_EQ(moved_moon.parallax(), moon(t).parallax());
  }
}

TEST(Bodies, AgreeWithAFullEphemerisWithinTheSeriesTruncation) {
  double sun_longitude = 0, moon_longitude = 0, moon_latitude = 0, moon_parallax = 0;
  for (int year = 1950; year <= 2050; ++year) {
    for (int month = 1; month <= 12; month += 5) {
      // The remainders spread days and hours while keeping them valid in any month: 1950 gives day
      // 19 at 06:30.
      const TDateTime t = encode_date_time(year, month, 1 + year % 28, year % 24, 30);
      const double jd = julian_day_ut(t);
      ln_lnlat_posn s{}, m{};
      ln_get_solar_ecl_coords(jd, &s);
      ln_get_lunar_ecl_coords(jd, &m, 0);
      const double precession = precession_since_j2000(jd);
      sun_longitude = std::fmax(
          sun_longitude, std::fabs(angle_difference(sun(t).ecliptic().lambda, s.lng + precession)));
      moon_longitude =
          std::fmax(moon_longitude,
                    std::fabs(angle_difference(moon(t).ecliptic().lambda, m.lng + precession)));
      moon_latitude = std::fmax(moon_latitude, std::fabs(moon(t).ecliptic().beta - m.lat));
      // The parallax is the angle the earth's equatorial radius fills at the moon's distance in
      // kilometres: 384400 gives about 0.951 degrees.
      const double parallax = std::asin(6378.14 / ln_get_lunar_earth_dist(jd)) * 180 / M_PI;
      moon_parallax = std::fmax(moon_parallax, std::fabs(moon(t).parallax() - parallax));
    }
  }
  EXPECT_LT(sun_longitude, 0.01);
  EXPECT_LT(moon_longitude, 0.04);
  EXPECT_LT(moon_latitude, 0.015);
  EXPECT_LT(moon_parallax, 0.003);
}

}  // namespace
}  // namespace tovalin
