/*
 * Checks the days that seasonal_days_of_year derives from a year's solar terms: their dates
 * against the 2008 almanac, their order and number in four years, and the 社日 of twenty years. Each
 * test computes the terms with solar_terms_of_year first and passes them on, so a term placed on
 * the wrong date can surface here too. Only the almanac test looks days up by name, through
 * by_name; the others read the returned list directly.
 */
#include "calendar/seasonal_days.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calendar/stem_branch.h"
#include "calendar_fixture.h"

namespace tovalin::calendar {
namespace {

using testing::date;

// A multimap, since one name can stand for several days of the year: 土用入り comes four times. Equal
// keys keep their insertion order.
std::multimap<std::string, sys_days> by_name(int year) {
  std::multimap<std::string, sys_days> out;
  for (const seasonal_day& s : seasonal_days_of_year(solar_terms_of_year(year))) {
    out.emplace(seasonal_name(s.kind).ja, s.date);
  }
  return out;
}

// 暦要項 2008 (the same gazette as the solar terms): 土用 1月18日, 節分
// 2月3日, 彼岸 3月17日, 土用 4月17日, 八十八夜 5月1日, 入梅 6月10日.
TEST(SeasonalDays, AgreeWithThe2008Almanac) {
  const auto days = by_name(2008);
  EXPECT_EQ(days.find("節分")->second, date(2008, 2, 3));
  EXPECT_EQ(days.find("彼岸入り")->second, date(2008, 3, 17));
  EXPECT_EQ(days.find("八十八夜")->second, date(2008, 5, 1));
  EXPECT_EQ(days.find("入梅")->second, date(2008, 6, 10));
  const auto doyo = days.equal_range("土用入り");
  // Fatal, because std::next below needs a second entry.
  ASSERT_EQ(std::distance(doyo.first, doyo.second), 4);
  EXPECT_EQ(doyo.first->second, date(2008, 1, 18));
  EXPECT_EQ(std::next(doyo.first)->second, date(2008, 4, 17));
}

TEST(SeasonalDays, EachYearHasItsDaysInDateOrder) {
  for (const int year : {1901, 1948, 2033, 2099}) {
    const std::vector<seasonal_day> days = seasonal_days_of_year(solar_terms_of_year(year));
    std::map<seasonal_kind, int> count;
    for (std::size_t i = 0; i < days.size(); ++i) {
      ++count[days[i].kind];
      if (i > 0) {
        // Equal dates are allowed: two kinds of day may share one.
        EXPECT_LE(days[i - 1].date, days[i].date);
      }
      EXPECT_EQ(static_cast<int>(year_month_day{days[i].date}.year()), year);
    }
    EXPECT_EQ(count[seasonal_kind::doyo_start], 4);
    EXPECT_EQ(count[seasonal_kind::shanichi], 2);
    EXPECT_EQ(count[seasonal_kind::higan_middle], 2);
    // Each 土用 of 18 or 19 days holds one or two 丑の日.
    EXPECT_GE(count[seasonal_kind::doyo_ox_day], 4);
    EXPECT_LE(count[seasonal_kind::doyo_ox_day], 8);
  }
}

// 社日 is a 戊 day within five days of the equinox day.
TEST(SeasonalDays, ShanichiIsTheNearestTsuchinoeDay) {
  for (int year = 2020; year < 2040; ++year) {
    const std::vector<solar_term> terms = solar_terms_of_year(year);
    for (const seasonal_day& s : seasonal_days_of_year(terms)) {
      if (s.kind != seasonal_kind::shanichi) continue;
      // The stem is the first character, three bytes in UTF-8.
      EXPECT_EQ(stem_branch_name(day_stem_branch(s.date)).substr(0, 3), "戊") << year;
      const sys_days equinox_day =
          jst_date(solar_term_in_year(year, s.date < date(year, 6, 1) ? 0 : 180));
      // A stem returns every ten days, so the nearest one is at most five days off on either side.
      EXPECT_LE(std::abs((s.date - equinox_day).count()), 5) << year;
    }
  }
}

}  // namespace
}  // namespace tovalin::calendar
