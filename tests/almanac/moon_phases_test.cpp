// The principal phases a run of days shares, and the moon at noon.

#include "almanac/moon_phases.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/angles.h"
#include "sky/lunation.h"

namespace tovalin::almanac {
namespace {

using calendar::instant;
using std::chrono::hours;

instant jst(int year, unsigned month, unsigned day, int hour = 0) {
  return calendar::jst_midnight(calendar::sys_days{
             std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}) +
         hours{hour};
}

TEST(PhaseList, DayByDayItFindsEachPhaseOfOneSearchOnItsOwnDayOnly) {
  const instant from = jst(2026, 1, 1);
  const instant to = jst(2026, 4, 1);
  const std::vector<calendar::lunar_phase> expected = calendar::principal_phases(from, to);
  ASSERT_EQ(expected.size(), 12u);
  phase_list fresh;  // covered a month at a time, as single days are asked
  std::vector<calendar::lunar_phase> found;
  for (instant day = from; day < to; day += hours{24}) {
    if (const auto p = fresh.within(day, day + hours{24})) found.push_back(*p);
  }
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].quarter, expected[i].quarter);
    EXPECT_EQ(found[i].at, expected[i].at);
  }
}

TEST(PhaseList, ASpanHoldsItsStartAndNotItsEnd) {
  phase_list phases;
  phases.cover(jst(2026, 2, 1), jst(2026, 3, 1));
  // PyEphem 4.1: the new moon of 2026-02-17 12:01:05 UT (21:01:05 JST).
  const auto p = phases.within(jst(2026, 2, 17), jst(2026, 2, 18));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->quarter, 0);
  EXPECT_LT(std::abs((p->at - (jst(2026, 2, 17, 21) + std::chrono::seconds{65})).count()), 30000);
  EXPECT_EQ(phases.within(p->at, p->at + hours{1})->at, p->at);
  EXPECT_FALSE(phases.within(p->at - hours{1}, p->at));
  EXPECT_FALSE(phases.within(p->at, p->at));  // a date the zone skipped
  // Outside the covered span: searched afresh. PyEphem: the full moon of
  // 2026-03-03 11:37:50 UT (20:37:50 JST).
  const auto full = phases.within(jst(2026, 3, 3), jst(2026, 3, 4));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->quarter, 2);
  EXPECT_LT(
      std::abs((full->at - (jst(2026, 3, 3, 20) + std::chrono::seconds{37 * 60 + 50})).count()),
      30000);
}

TEST(MoonAt, AgeIsTheWindowsAndTheFractionFollowsTheElongation) {
  new_moon_cache own;
  for (TDateTime t = encode_date_time(2026, 1, 1, 12); t < encode_date_time(2026, 3, 1); t += 1) {
    const moon_at_noon m = moon_at(t, own);
    new_moon_cache window_like;  // searched afresh from t, as the window's first refresh
    EXPECT_NEAR(m.age_days, moon_age(window_like, t), 1.5 / 86400) << t;
    EXPECT_EQ(m.elongation, elongation(t));
    EXPECT_NEAR(m.illuminated_fraction, (1 - std::cos(m.elongation * M_PI / 180)) / 2, 1e-8);
    EXPECT_EQ(m.waxing, m.elongation < 180);
  }
}

}  // namespace
}  // namespace tovalin::almanac
