// The time argument, its range of dates and the obliquity.

#include "ephemeris/time_argument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovalin {
namespace {

constexpr double seconds_to_days = 1.1574074074074073e-05;
constexpr double days_to_years = 0.0027378507871321013;

TEST(TimeArgument, IsDeltaTAloneAtLocal2000_01_01_2100) {
  // yo = -1 in January 2000, floor(-0.25) = -1: K is minus the time of day.
  EXPECT_EQ(time_argument(encode_date_time(2000, 1, 1, 21, 0, 0)),
            65 * seconds_to_days * days_to_years);
}

TEST(TimeArgument, CrossesZeroAtTheEpochAndIsNegativeBefore) {
  EXPECT_NEAR(time_argument(encode_date_time(2000, 1, 1, 20, 58, 55)), 0.0, 1e-12);
  EXPECT_LT(time_argument(encode_date_time(2000, 1, 1, 20, 58, 54)), 0.0);
  EXPECT_LT(time_argument(encode_date_time(1950, 6, 1)), -49.0);
}

TEST(TimeArgument, JanuaryUsesPreviousYearsDayCountAndCurrentYearsDeltaT) {
  // 2010-01-01: month 13 of 2009, K = 8 + 3642.125 + 2; delta T from 2010: 73 s.
  const double K = 8 + 3642.125 + 2;
  EXPECT_EQ(time_argument(encode_date_time(2010, 1, 1)),
            (0 + K + 73 * seconds_to_days) * days_to_years);
}

TEST(TimeArgument, DayCountAdvancesOneDayPerDayWithOnlyTheFourYearRule) {
  const auto days_between = [](TDateTime a, TDateTime b) {
    return (time_argument(b) - time_argument(a)) / days_to_years;
  };
  // From 1900-02-28 to 1900-03-01 the count takes 1900 for a leap year.
  EXPECT_NEAR(days_between(encode_date_time(1900, 2, 28), encode_date_time(1900, 3, 1)), 2.0, 1e-5);
  const std::int32_t first = days_from_civil(1900, 3, 1);
  const std::int32_t last = days_from_civil(2099, 12, 31);
  for (std::int32_t d = first; d < last; ++d) {
    // delta T grows by 0.8 s at each new year: about 9.3e-6 days.
    ASSERT_NEAR(days_between(d, d + 1), 1.0, 1e-5) << "day " << d;
  }
}

TEST(TimeArgument, DecodesTheDateFromTheTruncatedDayNumber) {
  // Microseconds before midnight stay on their own day.
  const TDateTime midnight = encode_date_time(2016, 6, 9);
  const TDateTime just_before = midnight - 1e-9;
  EXPECT_NEAR(time_argument(just_before), time_argument(midnight), 1e-11);  // a day: 2.7e-3
}

TEST(Obliquity, FollowsTheSlowLinearDecrease) {
  EXPECT_NEAR(obliquity(encode_date_time(2000, 1, 1, 20, 58, 55)), 23.439291, 1e-12);
  const TDateTime t = encode_date_time(2100, 1, 1);
  EXPECT_EQ(obliquity(t), 23.439291 - 0.0001300042 * time_argument(t));
}

}  // namespace
}  // namespace tovalin
