#include "calendar/lunisolar.h"

#include <gtest/gtest.h>

#include "calendar_fixture.h"

namespace tovalin::calendar {
namespace {

using testing::date;

// One calendar for the whole suite: its spans are computed once.
lunisolar_calendar& shared_calendar() {
  static lunisolar_calendar calendar;
  return calendar;
}

struct lunisolar_case {
  int y;
  unsigned m, d;
  lunisolar_date expected;
};

// The first days of leap months of recent years, and the 2033 problem as the
// widely recommended resolution (閏11月案) settles it: the 8th month from
// 2033-08-25 (so 中秋 on 2033-09-08), the 11th from 2033-11-22, a leap
// 11th from 2033-12-22, the 1st of 2034 from 2034-02-19.
TEST(Lunisolar, LeapMonthsAndThe2033Problem) {
  const lunisolar_case cases[] = {
      {2012, 4, 21, {2012, 3, true, 1}},     {2014, 10, 24, {2014, 9, true, 1}},
      {2017, 6, 24, {2017, 5, true, 1}},     {2020, 5, 23, {2020, 4, true, 1}},
      {2023, 3, 22, {2023, 2, true, 1}},     {2025, 7, 25, {2025, 6, true, 1}},
      {2033, 7, 26, {2033, 7, false, 1}},    {2033, 8, 25, {2033, 8, false, 1}},
      {2033, 9, 8, {2033, 8, false, 15}},    {2033, 9, 23, {2033, 9, false, 1}},
      {2033, 10, 23, {2033, 10, false, 1}},  {2033, 11, 22, {2033, 11, false, 1}},
      {2033, 12, 21, {2033, 11, false, 30}}, {2033, 12, 22, {2033, 11, true, 1}},
      {2034, 1, 20, {2033, 12, false, 1}},   {2034, 2, 19, {2034, 1, false, 1}},
      {2034, 3, 20, {2034, 2, false, 1}},
  };
  for (const lunisolar_case& c : cases) {
    EXPECT_EQ(shared_calendar().date_of(date(c.y, c.m, c.d)), c.expected)
        << c.y << "-" << c.m << "-" << c.d;
  }
}

// 中秋の名月 (8/15) and 旧正月 (1/1) as the national observatory and the
// almanacs gave them.
TEST(Lunisolar, MidAutumnAndNewYear) {
  const lunisolar_case cases[] = {
      {2019, 9, 13, {2019, 8, false, 15}}, {2020, 10, 1, {2020, 8, false, 15}},
      {2021, 9, 21, {2021, 8, false, 15}}, {2022, 9, 10, {2022, 8, false, 15}},
      {2023, 9, 29, {2023, 8, false, 15}}, {2024, 9, 17, {2024, 8, false, 15}},
      {2025, 10, 6, {2025, 8, false, 15}}, {2026, 9, 25, {2026, 8, false, 15}},
      {2019, 2, 5, {2019, 1, false, 1}},   {2020, 1, 25, {2020, 1, false, 1}},
      {2021, 2, 12, {2021, 1, false, 1}},  {2022, 2, 1, {2022, 1, false, 1}},
      {2023, 1, 22, {2023, 1, false, 1}},  {2024, 2, 10, {2024, 1, false, 1}},
      {2025, 1, 29, {2025, 1, false, 1}},  {2026, 2, 17, {2026, 1, false, 1}},
  };
  for (const lunisolar_case& c : cases) {
    EXPECT_EQ(shared_calendar().date_of(date(c.y, c.m, c.d)), c.expected)
        << c.y << "-" << c.m << "-" << c.d;
  }
}

// 中秋の名月 and 十三夜 as the almanacs give them, and as the days' own
// calendar marks them; none in a leap 8th or 9th month (2014's leap 9th).
TEST(Lunisolar, MoonViewingDays) {
  struct viewing_case {
    int year;
    sys_days chushu, jusanya;
  };
  const viewing_case cases[] = {
      {2014, date(2014, 9, 8), date(2014, 10, 6)},   {2023, date(2023, 9, 29), date(2023, 10, 27)},
      {2024, date(2024, 9, 17), date(2024, 10, 15)}, {2025, date(2025, 10, 6), date(2025, 11, 2)},
      {2026, date(2026, 9, 25), date(2026, 10, 23)}, {2033, date(2033, 9, 8), date(2033, 10, 5)},
  };
  for (const viewing_case& c : cases) {
    const std::vector<moon_viewing_day> days = moon_viewing_days(shared_calendar(), c.year);
    ASSERT_EQ(days.size(), 2u) << c.year;
    EXPECT_EQ(days[0].kind, moon_viewing::chushu);
    EXPECT_EQ(days[0].date, c.chushu) << c.year;
    EXPECT_EQ(days[1].kind, moon_viewing::jusanya);
    EXPECT_EQ(days[1].date, c.jusanya) << c.year;
    for (const moon_viewing_day& d : days) {
      EXPECT_EQ(moon_viewing_of(shared_calendar().date_of(d.date)), d.kind) << c.year;
      EXPECT_EQ(moon_viewing_of(shared_calendar().date_of(d.date + std::chrono::days{1})),
                std::nullopt);
    }
  }
  EXPECT_EQ(moon_viewing_of({2014, 9, true, 13}), std::nullopt);
  EXPECT_STREQ(moon_viewing_name(moon_viewing::chushu).ja, "中秋の名月");
  EXPECT_STREQ(moon_viewing_name(moon_viewing::jusanya).ja, "十三夜");
}

// Every day of three years around 2033 follows the day before: the next
// day of the month, or the first of the next month after 29 or 30 days.
TEST(Lunisolar, DaysRunWithoutGapsAndMonthsHaveTwentyNineOrThirtyDays) {
  lunisolar_date previous = shared_calendar().date_of(date(2032, 1, 1));
  for (sys_days d = date(2032, 1, 2); d < date(2035, 1, 1); d += std::chrono::days{1}) {
    const lunisolar_date now = shared_calendar().date_of(d);
    if (now.day != 1) {
      EXPECT_EQ(now.day, previous.day + 1);
      EXPECT_EQ(now.month, previous.month);
    } else {
      EXPECT_TRUE(previous.day == 29 || previous.day == 30);
      EXPECT_TRUE(now.leap ? now.month == previous.month : now.month == previous.month % 12 + 1)
          << now.month;
    }
    previous = now;
  }
}

TEST(Rokuyo, FollowsTheMonthAndDay) {
  // The first day of months 1 to 6 start the cycle at 先勝, 友引, 先負,
  // 仏滅, 大安, 赤口; within a month they follow in order.
  const char* first_days[] = {"先勝", "友引", "先負", "仏滅", "大安", "赤口"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_STREQ(rokuyo_name(rokuyo_of({2026, month, false, 1})).ja, first_days[(month - 1) % 6]);
  }
  EXPECT_STREQ(rokuyo_name(rokuyo_of({2026, 1, false, 2})).ja, "友引");
  EXPECT_STREQ(rokuyo_name(rokuyo_of({2026, 1, false, 6})).ja, "赤口");
  EXPECT_STREQ(rokuyo_name(rokuyo_of({2026, 1, false, 7})).ja, "先勝");
  // A leap month counts as the month whose number it takes.
  EXPECT_EQ(rokuyo_of({2025, 6, true, 1}), rokuyo_of({2025, 6, false, 1}));
  // 2019-02-05, 旧正月: 先勝.
  EXPECT_STREQ(rokuyo_name(rokuyo_of(shared_calendar().date_of(date(2019, 2, 5)))).ja, "先勝");
}

}  // namespace
}  // namespace tovalin::calendar
