// Time argument, date-time helpers and angle arithmetic.

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/datetime.h"
#include "ephemeris/time_argument.h"

namespace tovalin {
namespace {

// One second in days, 1/86400; the next constant is one day in years of 365.25 days.
constexpr double seconds_to_days = 1.1574074074074073e-05;
constexpr double days_to_years = 0.0027378507871321013;

TEST(DateTime, EncodesDayCountPlusFractionAndDecodesBack) {
  EXPECT_EQ(encode_date_time(1899, 12, 30), 0.0);
  EXPECT_EQ(encode_date_time(1900, 1, 1), 2.0);
  EXPECT_EQ(encode_date_time(2010, 3, 10, 21, 0, 5),
            40247.0 + 75605000.0 / 86400000.0);  // one division, one addition
  for (const int y : {1899, 1900, 1999, 2000, 2016, 2100, 9999}) {
    for (const int m : {1, 2, 3, 12}) {
      const TDateTime t = encode_date_time(y, m, 28, 23, 59, 59, 999);
      if (t < 0) continue;
      const civil_date_time c = decode_date_time(t);
      EXPECT_EQ(c.year, y);
      EXPECT_EQ(c.month, m);
      EXPECT_EQ(c.day, 28);
      // The last millisecond of a day is the hardest to decode: rounding up would carry it into
      // the next date.
      EXPECT_EQ(c.hour * 3600000 + c.minute * 60000 + c.second * 1000 + c.millisecond, 86399999);
    }
  }
}

TEST(DateTime, CivilDaysAreContinuousIncludingCenturyRules) {
  EXPECT_EQ(days_from_civil(1900, 3, 1) - days_from_civil(1900, 2, 28), 1);  // 1900 not leap
  EXPECT_EQ(days_from_civil(2000, 3, 1) - days_from_civil(2000, 2, 28), 2);  // 2000 leap
  // Starts below zero so that days before the epoch make the round trip too.
  for (std::int32_t d = -1000; d < 80000; d += 7) {
    const civil_date c = civil_from_days(d);
    EXPECT_EQ(days_from_civil(c.year, c.month, c.day), d);
  }
}

TEST(DayNumber, TruncatesTowardZeroAndNeverOverflows) {
  EXPECT_EQ(day_number(40247.99999), 40247);
  // Both parts keep the sign of the value, so -1.25 splits into day -1 and time -0.25, which add
  // up to it again.
  EXPECT_EQ(day_number(-1.25), -1);
  EXPECT_EQ(time_of_day(-1.25), -0.25);
  EXPECT_EQ(time_of_day(2.75), 0.75);
  // NaN gives 0 and values out of range stop at the int32 limits; a plain cast of either would be
  // undefined behaviour.
  EXPECT_EQ(day_number(NAN), 0);
  EXPECT_EQ(day_number(1e300), INT32_MAX);
  EXPECT_EQ(day_number(-1e300), INT32_MIN);
}

TEST(TimeArgument, IsDeltaTAloneAtLocal2000_01_01_2100) {
  // yo = -1 in January 2000, floor(-0.25) = -1: K is minus the time of day.
  EXPECT_EQ(time_argument(encode_date_time(2000, 1, 1, 21, 0, 0)),
            65 * seconds_to_days * days_to_years);
}

TEST(TimeArgument, CrossesZeroAtTheEpochAndIsNegativeBefore) {
  // Delta T is 65 s, so the argument is zero 65 seconds before 21:00:00. One second earlier is
  // about 3.2e-8 years, far more than the tolerance.
  EXPECT_NEAR(time_argument(encode_date_time(2000, 1, 1, 20, 58, 55)), 0.0, 1e-12);
  EXPECT_LT(time_argument(encode_date_time(2000, 1, 1, 20, 58, 54)), 0.0);
  EXPECT_LT(time_argument(encode_date_time(1950, 6, 1)), -49.0);
}

TEST(TimeArgument, JanuaryUsesPreviousYearsDayCountAndCurrentYearsDeltaT) {
  // 2010-01-01: month 13 of 2009, K = 8 + 3642.125 + 2; delta T from 2010: 73 s.
  const double K = 8 + 3642.125 + 2;
  // K is 3652.125 days: 3653 calendar days from 2000-01-01, less the 21 hours by which the epoch
  // follows midnight.
  EXPECT_EQ(time_argument(encode_date_time(2010, 1, 1)),
            (0 + K + 73 * seconds_to_days) * days_to_years);
}

TEST(TimeArgument, DayCountAdvancesOneDayPerDayWithOnlyTheFourYearRule) {
  const auto days_between = [](TDateTime a, TDateTime b) {
    // The argument is in years, so the division gives days again; any change of delta T stays in
    // the result.
    return (time_argument(b) - time_argument(a)) / days_to_years;
  };
  // From 1900-02-28 to 1900-03-01 the count takes 1900 for a leap year.
  EXPECT_NEAR(days_between(encode_date_time(1900, 2, 28), encode_date_time(1900, 3, 1)), 2.0, 1e-5);
  const std::int32_t first = days_from_civil(1900, 3, 1);
  // Between these dates the four-year rule and the Gregorian calendar agree, as 2000 is a leap
  // year in both. 1900 and 2100 are where they differ.
  const std::int32_t last = days_from_civil(2099, 12, 31);
  for (std::int32_t d = first; d < last; ++d) {
    // delta T grows by 0.8 s at each new year: about 9.3e-6 days.
    ASSERT_NEAR(days_between(d, d + 1), 1.0, 1e-5) << "day " << d;
  }
}

TEST(TimeArgument, DecodesTheDateFromTheTruncatedDayNumber) {
  // Microseconds before midnight stay on their own day.
  const TDateTime midnight = encode_date_time(2016, 6, 9);
  // 1e-9 of a day is about 86 microseconds, so rounding to the millisecond would move this time
  // onto midnight.
  const TDateTime just_before = midnight - 1e-9;
  EXPECT_NEAR(time_argument(just_before), time_argument(midnight), 1e-11);  // a day: 2.7e-3
}

TEST(Obliquity, FollowsTheSlowLinearDecrease) {
  // The time argument is zero at this moment, so only the constant term is left.
  EXPECT_NEAR(obliquity(encode_date_time(2000, 1, 1, 20, 58, 55)), 23.439291, 1e-12);
  const TDateTime t = encode_date_time(2100, 1, 1);
  EXPECT_EQ(obliquity(t), 23.439291 - 0.0001300042 * time_argument(t));
}

struct angle_case {
  double in;
  double out;
};

TEST(Normalize, ReducesToTheDocumentedRanges) {
  for (const angle_case c : {angle_case{-90, 270}, {-720, 0}, {360, 0}, {0, 0}, {725, 5}}) {
    EXPECT_EQ(normalize360(c.in), c.out) << c.in;
  }
  // The range is open at -180 and closed at 180, so -180 comes back as 180.
  for (const angle_case c :
       {angle_case{180, 180}, {181, -179}, {-180, 180}, {540, 180}, {-90, -90}}) {
    EXPECT_EQ(normalize180(c.in), c.out) << c.in;
  }
}

TEST(Normalize, EqualsAddingOneTurnAtATimeAndStaysBounded) {
  // A slow reference for the result: it makes up to about 7000 additions for the values below.
  const auto turn_by_turn = [](double x) {
    while (x < 0) x += 360;
    return std::fmod(x, 360);
  };
  for (double x = -2.5e6; x < 2.5e6; x += 9876.54321) {
    ASSERT_EQ(normalize360(x), turn_by_turn(x)) << x;
    // About -8.7e-19, too small to change 360 when added to it. The sum is exactly 360, which must
    // come back as 0 and not as 360.
    const double tiny = -std::ldexp(1.0, -60) * (1 + x * 1e-7);
    ASSERT_EQ(normalize360(tiny), turn_by_turn(tiny));
  }
  EXPECT_EQ(normalize360(-360 * 3.0), 0.0);
  // -0.0 compares equal to 0.0, so the sign needs its own check.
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

TEST(SeriesSum, StopsAtTheFirstNegativeAmplitudeOnly) {
  // The row after the sentinel has a nonzero amplitude, so reading past the end would show in the
  // sum.
  const series_row only_sentinel[] = {{-1, -1, -1}, {5, 90, 0}};
  EXPECT_EQ(series_sum(only_sentinel, 3.0), 0.0);
  // A zero amplitude must not end the sum: the row of 2 still counts, while the row of 7 after the
  // sentinel does not.
  const series_row with_zero[] = {{0, 90, 0}, {2, 90, 0}, {-1, -1, -1}, {7, 90, 0}};
  EXPECT_EQ(series_sum(with_zero, 3.0), 2 * std::sin(deg2rad * 90));
}

}  // namespace
}  // namespace tovalin
