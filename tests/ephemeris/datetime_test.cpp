// Calendar dates and date-times as the clock keeps them.

#include "ephemeris/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovalin {
namespace {

// Truncation gives the day and its fraction the same sign, so the two parts add back to the value:
// -1.25 splits into -1 and -0.25.
TEST(DayNumber, TruncatesTowardZeroAndNeverOverflows) {
  EXPECT_EQ(day_number(40247.99999), 40247);
  EXPECT_EQ(day_number(-1.25), -1);
  EXPECT_EQ(time_of_day(-1.25), -0.25);
  EXPECT_EQ(time_of_day(2.75), 0.75);
  // A plain cast of these values to a 32-bit integer would be undefined, so NaN has to become 0
  // and huge values stop at the type's ends.
  EXPECT_EQ(day_number(NAN), 0);
  EXPECT_EQ(day_number(1e300), INT32_MAX);
  EXPECT_EQ(day_number(-1e300), INT32_MIN);
}

TEST(DateTime, EncodesDayCountPlusFractionAndDecodesBack) {
  EXPECT_EQ(encode_date_time(1899, 12, 30), 0.0);
  EXPECT_EQ(encode_date_time(1900, 1, 1), 2.0);
  // 21:00:05 is 75605 s, or 75605000 ms. The comparison is exact, so summing hours, minutes and
  // seconds as separate fractions could fail in the last bit.
  EXPECT_EQ(encode_date_time(2010, 3, 10, 21, 0, 5),
            40247.0 + 75605000.0 / 86400000.0);  // one division, one addition
  for (const int y : {1899, 1900, 1999, 2000, 2016, 2100, 9999}) {
    for (const int m : {1, 2, 3, 12}) {
      const TDateTime t = encode_date_time(y, m, 28, 23, 59, 59, 999);
      // Day zero is 1899-12-30, so even 28 December 1899 is negative and no date of that year is
      // decoded.
      if (t < 0) continue;
      const civil_date_time c = decode_date_time(t);
      EXPECT_EQ(c.year, y);
      EXPECT_EQ(c.month, m);
      EXPECT_EQ(c.day, 28);
      // One millisecond short of 86400000: a decoder that rounds up would land on the next day.
      EXPECT_EQ(c.hour * 3600000 + c.minute * 60000 + c.second * 1000 + c.millisecond, 86399999);
    }
  }
}

TEST(DateTime, CivilDaysAreContinuousIncludingCenturyRules) {
  EXPECT_EQ(days_from_civil(1900, 3, 1) - days_from_civil(1900, 2, 28), 1);  // 1900 not leap
  EXPECT_EQ(days_from_civil(2000, 3, 1) - days_from_civil(2000, 2, 28), 2);  // 2000 leap
  for (std::int32_t d = -1000; d < 80000; d += 7) {
    const civil_date c = civil_from_days(d);
    EXPECT_EQ(days_from_civil(c.year, c.month, c.day), d);
  }
}

}  // namespace
}  // namespace tovalin
