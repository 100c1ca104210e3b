// The wall calendar's month: where its 1st sits and how many weeks it
// takes, for months beginning on each weekday, 6-week months and the
// model's first and last months, in either week.

#include "almanac/calendar_page.h"

#include <gtest/gtest.h>

namespace tovalin::almanac {
namespace {

const site kamakura{"鎌倉市", 35.3192, 139.5467};

TEST(CalendarPage, GridOfMonthsBeginningOnEachWeekday) {
  struct grid_case {
    int year, month;
    week_start start;
    int first_column, weeks;
  };
  constexpr week_start sun = week_start::sunday;
  constexpr week_start mon = week_start::monday;
  const grid_case cases[] = {
      // 2027's months beginning on Sunday ... Saturday.
      {2027, 8, sun, 0, 5}, {2027, 8, mon, 6, 6},  // Sunday, 31 days
      {2027, 2, sun, 1, 5}, {2027, 2, mon, 0, 4},  // Monday, 28 days
      {2027, 6, sun, 2, 5}, {2027, 6, mon, 1, 5},  // Tuesday, 30 days
      {2027, 9, sun, 3, 5}, {2027, 9, mon, 2, 5},  // Wednesday, 30 days
      {2027, 4, sun, 4, 5}, {2027, 4, mon, 3, 5},  // Thursday, 30 days
      {2027, 1, sun, 5, 6}, {2027, 1, mon, 4, 5},  // Friday, 31 days
      {2027, 5, sun, 6, 6}, {2027, 5, mon, 5, 6},  // Saturday, 31 days
      {2015, 2, sun, 0, 4}, {2015, 2, mon, 6, 5},  // February in four weeks
      {1900, 3, sun, 4, 5}, {1900, 3, mon, 3, 5},  // the model's first month
      {2100, 2, sun, 1, 5}, {2100, 2, mon, 0, 4},  // and its last
  };
  const time_zone tokyo("Asia/Tokyo");
  for (const grid_case& c : cases) {
    ASSERT_TRUE(month_in_model_range(tokyo, c.year, c.month)) << c.year << "-" << c.month;
    const calendar_page page = make_calendar_page(kamakura, tokyo, c.year, c.month, c.start);
    const std::string label = std::to_string(c.year) + "-" + std::to_string(c.month) +
                              (c.start == sun ? " sunday" : " monday");
    EXPECT_EQ(page.first_column, c.first_column) << label;
    EXPECT_EQ(page.weeks, c.weeks) << label;
    ASSERT_EQ(page.days.size(), static_cast<std::size_t>(month_span(c.year, c.month).days));
    for (std::size_t i = 0; i < page.days.size(); ++i) {
      const day_record& d = page.days[i];
      EXPECT_EQ(d.day.date.day, static_cast<int>(i) + 1);
      EXPECT_EQ((page.first_column + static_cast<int>(i)) % 7,
                grid_column(weekday(d.day.date), c.start))
          << label << " day " << i + 1;
      EXPECT_TRUE(d.calendar.has_value());
    }
  }
}

TEST(CalendarPage, MonthsOutsideTheModelAreRefused) {
  const time_zone tokyo("Asia/Tokyo");
  EXPECT_FALSE(month_in_model_range(tokyo, 1900, 2));
  EXPECT_FALSE(month_in_model_range(tokyo, 2100, 3));
  EXPECT_FALSE(month_in_model_range(tokyo, 2027, 13));
  // Honolulu's February 2100 ends after the model's last Japan-time instant.
  EXPECT_FALSE(month_in_model_range(time_zone("Pacific/Honolulu"), 2100, 2));
}

// A month's phases and sunrises: every principal phase of the month once,
// and the sun's times on the 1st and the 15th that the footer prints.
TEST(CalendarPage, PhasesAndSunAreComputed) {
  const calendar_page page =
      make_calendar_page(kamakura, time_zone("Asia/Tokyo"), 2026, 9, week_start::sunday);
  int phases = 0;
  for (const day_record& d : page.days) phases += d.phase ? 1 : 0;
  EXPECT_GE(phases, 3);
  for (const std::size_t i : {0u, 14u}) {
    EXPECT_TRUE(page.days[i][day_event::sunrise].has_value());
    EXPECT_TRUE(page.days[i][day_event::sunset].has_value());
  }
  // 中秋の名月, 2026-09-25.
  EXPECT_EQ(page.days[24].calendar->jst.viewing, calendar::moon_viewing::chushu);
}

}  // namespace
}  // namespace tovalin::almanac
