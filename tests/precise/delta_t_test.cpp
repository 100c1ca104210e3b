#include "precise/delta_t.h"

#include <gtest/gtest.h>

#include <cmath>

#include "precise/time_scales.h"

namespace tovalin::precise {
namespace {

// PyEphem's table (its deltat.c, from the Astronomical Almanac) on
// 1 January, read with ephem.delta_t: observed values, as ours are.
TEST(DeltaT, ObservedYearsAgreeWithPyEphemsTable) {
  struct {
    int year;
    double seconds;
  } const pyephem[] = {{1900, -2.72}, {1920, 21.16}, {1950, 29.15},
                       {1973, 43.37}, {2000, 63.83}, {2010, 66.07}};
  for (const auto& c : pyephem) {
    EXPECT_NEAR(delta_t_at_year(c.year), c.seconds, 0.25) << c.year;
  }
}

// The USNO's determinations (deltat.data) in years where ours interpolate
// between two of its 1 January values.
TEST(DeltaT, InterpolatesBetweenObservedYears) {
  EXPECT_NEAR(delta_t_at_year(2019.5), 69.3582, 0.1);  // 2019-07-01
  EXPECT_NEAR(delta_t_at_year(1990.5), 57.2226, 0.1);  // 1990-07-01
}

TEST(DeltaT, PredictionIsContinuousAndJoinsEspenakMeeus) {
  for (const double knot : {2026.0, 2050.0}) {
    EXPECT_NEAR(delta_t_at_year(knot - 1e-9), delta_t_at_year(knot + 1e-9), 1e-6) << knot;
    // No kink either: the slopes on both sides agree.
    const double h = 1e-3;
    const double left = (delta_t_at_year(knot) - delta_t_at_year(knot - h)) / h;
    const double right = (delta_t_at_year(knot + h) - delta_t_at_year(knot)) / h;
    EXPECT_NEAR(left, right, knot == 2026.0 ? 0.1 : 1e-2) << knot;
  }
  // -20 + 32 u^2 - 0.5628 (2150 - y), u = (y - 1820) / 100, at 2100.
  EXPECT_NEAR(delta_t_at_year(2100), -20 + 32 * 2.8 * 2.8 - 0.5628 * 50, 1e-9);
  for (double y = 2026; y < 2100; y += 0.5) {
    EXPECT_LE(delta_t_at_year(y), delta_t_at_year(y + 0.5)) << "the prediction only grows " << y;
  }
}

TEST(TimeScales, UtAndTtRoundTrip) {
  for (double jd = 2415080.5; jd < 2488069.5; jd += 3652.3) {
    const double tt = tt_from_ut(jd);
    EXPECT_NEAR((tt - jd) * seconds_per_day, delta_t_seconds(jd), 1e-4);
    EXPECT_NEAR(ut_from_tt(tt), jd, 1e-10) << jd;  // about 9 microseconds
  }
}

TEST(TimeScales, JulianDatesOfKnownDays) {
  EXPECT_EQ(julian_date(2000, 1, 1), 2451544.5);
  EXPECT_EQ(julian_date(1858, 11, 17), 2400000.5);  // the origin of MJD
  EXPECT_EQ(julian_date(1970, 1, 1), unix_epoch_jd);
  EXPECT_EQ(julian_date(1900, 3, 1) - julian_date(1900, 2, 28), 1) << "1900 has no 29 February";
  EXPECT_EQ(julian_date(2000, 3, 1) - julian_date(2000, 2, 28), 2) << "2000 has one";
  EXPECT_EQ(unix_ms_from_jd(jd_from_unix_ms(1234567890123)), 1234567890123);
}

}  // namespace
}  // namespace tovalin::precise
