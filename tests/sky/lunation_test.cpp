// Lunar phase, age and the new-moon search with its cache.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/lunation.h"

namespace tovalin {
namespace {

constexpr double one_second_in_days = 1.0 / 86400;

class Lunation : public ::testing::Test {
 protected:
  new_moon_cache cache;  // empty, as a new window's
};

TEST_F(Lunation, PhaseNumberIsElongationTimes28Over360) {
  const TDateTime t = encode_date_time(2010, 3, 10, 21);
  double elongation = moon(t).ecliptic().lambda - sun(t).ecliptic().lambda;
  if (elongation < 0) elongation += 360;
  EXPECT_NEAR(moon_phase(t), elongation * 28 / 360, 1e-12);
  // Full moon of 2010-01-30 15:18 JST: 14, never near 28.
  EXPECT_NEAR(moon_phase(encode_date_time(2010, 1, 30, 15, 18)), 14.0, 0.01);
}

TEST_F(Lunation, NewMoonsBracketTheTimeWithinOneSecond) {
  for (TDateTime t = encode_date_time(1990, 1, 1, 7); t < encode_date_time(2030, 1, 1);
       t += 123.456) {
    const TDateTime last = last_new_moon(cache, t);
    const TDateTime next = next_new_moon(cache, t);
    ASSERT_LE(last, t);
    ASSERT_GT(next, t);
    ASSERT_NEAR(next - last, 29.53, 0.45);
    ASSERT_LT(moon_phase(last), 0.001);
    ASSERT_GT(moon_phase(last - one_second_in_days), 27.999);
    ASSERT_GT(moon_phase(next), 27.999);
    ASSERT_LT(moon_phase(next + one_second_in_days), 0.001);
    EXPECT_EQ(moon_age(cache, t), t - last);
  }
}

// "yyyy-mm-dd hh:nn:ss" of a date-time taken to the whole millisecond.
std::string date_time_text(TDateTime t) {
  const civil_date_time c = decode_date_time(t);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return text;
}

TEST_F(Lunation, KnownNewMoons) {
  // 2010-01-15 07:11 UT.
  EXPECT_EQ(date_time_text(last_new_moon(cache, encode_date_time(2010, 1, 20))).substr(0, 16),
            "2010-01-15 16:11");
  // A walk that lands microseconds before a midnight must stay on its day.
  const TDateTime t = encode_date_time(2016, 6, 18, 4, 0, 28);
  EXPECT_EQ(date_time_text(next_new_moon(cache, t)), "2016-07-04 20:01:17");
  EXPECT_LT(last_new_moon(cache, t), t);
}

TEST_F(Lunation, CacheServesItsOwnLunationAndSearchesOutsideIt) {
  const TDateTime t = encode_date_time(2010, 3, 10, 21);
  const TDateTime last = last_new_moon(cache, t);
  const TDateTime next = next_new_moon(cache, t);
  // The lower bound is inclusive: age 0.
  EXPECT_EQ(moon_age(cache, last), 0.0);
  EXPECT_EQ(next_new_moon(cache, last), next);
  // The upper bound is not: a new search, which in the second before the new
  // moon finds the same pair again, and after it the following pair.
  EXPECT_EQ(next_new_moon(cache, next), next);
  EXPECT_EQ(last_new_moon(cache, next), last);
  EXPECT_NEAR(last_new_moon(cache, next + 2 * one_second_in_days), next, 2 * one_second_in_days);
  EXPECT_GT(next_new_moon(cache, next + 2 * one_second_in_days), next + 29);
  // A clock set back searches again around the new time.
  EXPECT_EQ(last_new_moon(cache, t), last);
  EXPECT_EQ(next_new_moon(cache, t), next);
}

TEST_F(Lunation, MinutesAfterANewMoonTheWalkFallsToFinerSteps) {
  const TDateTime new_moon = last_new_moon(cache, encode_date_time(2010, 1, 20));
  cache = {};
  const TDateTime t = new_moon + 3.0 / 1440;
  EXPECT_NEAR(last_new_moon(cache, t), new_moon, 2 * one_second_in_days);
  EXPECT_LE(last_new_moon(cache, t), t);
  EXPECT_NEAR(moon_age(cache, t), 3.0 / 1440, 2 * one_second_in_days);
}

TEST_F(Lunation, NonFiniteTimesDoNotHang) {
  EXPECT_NO_FATAL_FAILURE(search_new_moons(cache, NAN));
  EXPECT_NO_FATAL_FAILURE(search_new_moons(cache, 1e300));
}

}  // namespace
}  // namespace tovalin
