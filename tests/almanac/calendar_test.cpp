// Spans of dates for months and years, weekdays.

#include "almanac/calendar.h"

#include <gtest/gtest.h>

namespace tovalin::almanac {
namespace {

TEST(Calendar, MonthsAndYearsHoldTheirDaysLeapYearsIncluded) {
  struct month_case {
    int year, month, days;
  };
  // Century years separate a full leap rule from a plain divide-by-four: 2000 divides by 400 and
  // has a 29 February, while 1900 and 2100 do not.
  const month_case cases[] = {{2026, 1, 31}, {2026, 2, 28}, {2024, 2, 29}, {2000, 2, 29},
                              {1900, 2, 28}, {2100, 2, 28}, {2026, 4, 30}, {2026, 12, 31}};
  for (const month_case& c : cases) {
    const date_span m = month_span(c.year, c.month);
    EXPECT_EQ(m.days, c.days) << c.year << "-" << c.month;
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(m.first, (civil_date{c.year, c.month, 1}));
    EXPECT_EQ(last_date(m), (civil_date{c.year, c.month, c.days}));
  }
  EXPECT_EQ(year_span(2024).days, 366);
  EXPECT_EQ(year_span(2026).days, 365);
  EXPECT_EQ(year_span(1900).days, 365);
  const std::vector<civil_date> days = dates_of(year_span(2026));
  EXPECT_EQ(days.back(), (civil_date{2026, 12, 31}));
  // Single steps must carry over a year's end and, going back from 1 March, land on the leap day.
  EXPECT_EQ(add_days({2026, 12, 31}, 1), (civil_date{2027, 1, 1}));
  EXPECT_EQ(add_days({2024, 3, 1}, -1), (civil_date{2024, 2, 29}));
}

TEST(Calendar, WeekdaysCountFromSunday) {
  EXPECT_EQ(weekday({2026, 1, 1}), 4);    // a Thursday
  EXPECT_EQ(weekday({2026, 12, 13}), 0);  // a Sunday
  // The ends of the model's range of months in Japan: a Thursday, then a Sunday.
  EXPECT_EQ(weekday({1900, 3, 1}), 4);
  EXPECT_EQ(weekday({2100, 2, 28}), 0);
  EXPECT_EQ(iso_date({2026, 3, 9}), "2026-03-09");
}

}  // namespace
}  // namespace tovalin::almanac
