/*
 * Holds the Japanese holiday rules to days and years whose answers are known, through holiday_on
 * for a single day and holidays_of_year for a full list. One table probes days around changes of
 * the law, including days that must not be holidays, and another the equinox days, which move from
 * year to year. Whole years are then turned into text and compared entry by entry, so a surplus or
 * misplaced holiday fails just as a missing one does. The tests share only constant tables and
 * keep no state between them, so they can run in any order.
 */
#include "calendar/holidays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar_fixture.h"

namespace tovalin::calendar {
namespace {

using testing::date;

// One day and the answer expected for it. Month and day are unsigned because the fixture's date()
// passes them on to chrono's month and day, which take unsigned values.
struct holiday_case {
  int y;
  unsigned m, d;
  const char* name;  // nullptr: a working day
  // Only a filler where name is null, since the test moves on before reading it.
  holiday_kind kind;
  // Shown only when a check fails. It may be empty but not null, because it is appended to a
  // std::string.
  const char* why;
};

// Short names for the kinds, to keep each row of the table readable. A national holiday comes from
// the general act, and a special one is a single occasion such as a wedding or an enthronement.
constexpr holiday_kind national = holiday_kind::national;
constexpr holiday_kind special = holiday_kind::special;
// Stands in for a holiday that falls on a Sunday, on the next day that is not itself a holiday: in
// 2026 3 May is a Sunday and the 4th and 5th are taken, so it lands on the 6th.
constexpr holiday_kind substitute = holiday_kind::substitute;
// A day caught between two holidays: in 2026, 22 September between the 21st and the 23rd.
constexpr holiday_kind citizens = holiday_kind::citizens;

// A few strong cases of each change of the law (the act's text and the
// Cabinet Office's lists of holidays).
constexpr holiday_case cases[] = {
    {1948, 5, 3, nullptr, national, "the act was in force from 1948-07-20 only"},
    {1948, 9, 23, "秋分の日", national, "the first holiday of the act"},
    {1948, 11, 23, "勤労感謝の日", national, ""},
    {1949, 1, 15, "成人の日", national, ""},
    {1949, 4, 29, "天皇誕生日", national, ""},
    {1959, 4, 10, "皇太子明仁親王の結婚の儀", special, "its own act"},
    {1966, 2, 11, nullptr, national, "建国記念の日 from 1967"},
    {1967, 2, 11, "建国記念の日", national, ""},
    {1966, 9, 15, "敬老の日", national, "added 1966-06-25"},
    {1966, 10, 10, "体育の日", national, ""},
    {1973, 2, 12, nullptr, national, "11 February 1973 a Sunday, before 振替休日 (1973-04-12)"},
    {1973, 4, 30, "振替休日", substitute, "the first: 29 April 1973 a Sunday"},
    {1986, 5, 4, nullptr, national, "between two holidays but a Sunday"},
    {1987, 5, 4, "振替休日", substitute, "3 May a Sunday: a 振替休日, not a 国民の休日"},
    {1988, 5, 4, "国民の休日", citizens, "the first 国民の休日"},
    {1988, 4, 29, "天皇誕生日", national, ""},
    {1989, 2, 24, "昭和天皇の大喪の礼", special, ""},
    {1989, 4, 29, "みどりの日", national, "the 1989 change"},
    {1989, 12, 23, "天皇誕生日", national, ""},
    {1990, 11, 12, "即位礼正殿の儀", special, ""},
    {1993, 6, 9, "皇太子徳仁親王の結婚の儀", special, ""},
    {1995, 7, 20, nullptr, national, "海の日 from 1996"},
    {1996, 7, 20, "海の日", national, ""},
    {2000, 1, 10, "成人の日", national, "the Monday rule of 2000: second Monday"},
    {2000, 1, 15, nullptr, national, ""},
    {2000, 10, 9, "体育の日", national, ""},
    {2003, 7, 21, "海の日", national, "the Monday rule of 2003: third Monday"},
    {2004, 9, 20, "敬老の日", national, ""},
    {2004, 9, 15, nullptr, national, ""},
    {2006, 5, 4, "国民の休日", citizens, ""},
    {2007, 4, 30, "振替休日", substitute, "昭和の日 on a Sunday"},
    {2007, 5, 4, "みどりの日", national, "moved from 29 April in 2007"},
    {2008, 5, 6, "振替休日", substitute, "2007 extension: 4 May a Sunday, 5 May a holiday"},
    {2009, 9, 22, "国民の休日", citizens, "between 敬老の日 and 秋分の日"},
    {2015, 8, 11, nullptr, national, "山の日 from 2016"},
    {2016, 8, 11, "山の日", national, ""},
    {2018, 12, 24, "振替休日", substitute, "天皇誕生日 on a Sunday"},
    {2019, 4, 30, "国民の休日", citizens, "between 昭和の日 and the accession"},
    {2019, 5, 1, "天皇の即位の日", special, ""},
    {2019, 5, 2, "国民の休日", citizens, ""},
    {2019, 5, 6, "振替休日", substitute, ""},
    {2019, 10, 22, "即位礼正殿の儀", special, ""},
    {2019, 12, 23, nullptr, national, "no 天皇誕生日 in 2019"},
    {2020, 2, 24, "振替休日", substitute, "23 February 2020 a Sunday"},
    {2020, 7, 20, nullptr, national, "海の日 moved in 2020"},
    {2020, 7, 23, "海の日", national, ""},
    {2020, 7, 24, "スポーツの日", national, ""},
    {2020, 8, 10, "山の日", national, ""},
    {2020, 8, 11, nullptr, national, ""},
    {2020, 10, 12, nullptr, national, ""},
    {2021, 7, 19, nullptr, national, "moved again in 2021"},
    {2021, 7, 22, "海の日", national, ""},
    {2021, 7, 23, "スポーツの日", national, ""},
    {2021, 8, 8, "山の日", national, ""},
    {2021, 8, 9, "振替休日", substitute, "山の日 2021 a Sunday"},
    {2021, 10, 11, nullptr, national, ""},
    {2022, 10, 10, "スポーツの日", national, ""},
};

TEST(Holidays, FollowTheLawAsItStoodOnEachDate) {
  for (const holiday_case& c : cases) {
    const std::optional<holiday> h = holiday_on(date(c.y, c.m, c.d));
    // Built before the branches so that both can label their failures; months and days are not
    // padded, as in "1967-2-11".
    const std::string where =
        std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d) + " " + c.why;
    // A null name demands no holiday of any kind. If one turns up, its name goes into the message,
    // which shows which rule reached too far.
    if (c.name == nullptr) {
      EXPECT_FALSE(h.has_value()) << where << ": " << (h ? h->name.ja : "");
      continue;
    }
    // ASSERT rather than EXPECT, because the lines after it read through h. A missing holiday
    // therefore ends the test, and later rows go unchecked until it is mended.
    ASSERT_TRUE(h.has_value()) << where;
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(h->name.ja, c.name) << where;
    EXPECT_EQ(h->kind, c.kind) << where;
  }
}

// The equinox days as the Cabinet announced them in the gazette (from the
// national almanac's 暦要項 of each year).
TEST(Holidays, EquinoxDaysAsAnnounced) {
  // Days of March and September. The equinox comes nearly six hours later each year until a leap
  // day sets it back, so the dates vary: 20 March in 2026 but 21 March in 2027.
  const struct {
    int y;
    unsigned vernal, autumnal;
  } announced[] = {{2008, 20, 23}, {2012, 20, 22}, {2016, 20, 22}, {2024, 20, 22},
                   {2025, 20, 23}, {2026, 20, 23}, {2027, 21, 23}};
  for (const auto& a : announced) {
    const std::optional<holiday> vernal = holiday_on(date(a.y, 3, a.vernal));
    const std::optional<holiday> autumnal = holiday_on(date(a.y, 9, a.autumnal));
    ASSERT_TRUE(vernal.has_value()) << a.y;
    ASSERT_TRUE(autumnal.has_value()) << a.y;
    EXPECT_STREQ(vernal->name.ja, "春分の日") << a.y;
    EXPECT_STREQ(autumnal->name.ja, "秋分の日") << a.y;
  }
}

// "MM-DD name" of each holiday of a year, in the order given.
std::vector<std::string> listed(int year) {
  // Keeps the order of holidays_of_year without sorting, so the comparison below also checks that
  // the days come in date order.
  std::vector<std::string> out;
  for (const holiday& h : holidays_of_year(year)) {
    const year_month_day d{h.date};
    // Room for six bytes of date, the name in UTF-8 and the closing zero. The longest name in the
    // table above, twelve characters of three bytes, needs 43; a longer one than fits would be cut
    // by snprintf and no longer match.
    char text[64];
    std::snprintf(text, sizeof text, "%02u-%02u %s", static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()), h.name.ja);
    out.push_back(text);
  }
  return out;
}

// The Cabinet Office's lists (「国民の祝日」について, 昭和30年～令和8年の
// 国民の祝日), every day and in order; the days it lists as 休日 under the
// names the program gives them (振替休日, 国民の休日). 2019 to 2021 are the
// years special acts bent the rules: the accession and its ceremony with
// Golden Week's 国民の休日 around 5/1, then the Olympic moves of 海の日,
// スポーツの日 and 山の日.
TEST(Holidays, WholeYearsAsTheCabinetOfficeListsThem) {
  // In 2019 the accession on 1 May makes holidays of 30 April and 2 May, giving 22 entries against
  // 18 in 2020 and 17 in 2021.
  const struct {
    int year;
    std::vector<std::string> days;
  } years[] = {
      {2019, {"01-01 元日",       "01-14 成人の日",    "02-11 建国記念の日",   "03-21 春分の日",
              "04-29 昭和の日",   "04-30 国民の休日",  "05-01 天皇の即位の日", "05-02 国民の休日",
              "05-03 憲法記念日", "05-04 みどりの日",  "05-05 こどもの日",     "05-06 振替休日",
              "07-15 海の日",     "08-11 山の日",      "08-12 振替休日",       "09-16 敬老の日",
              "09-23 秋分の日",   "10-14 体育の日",    "10-22 即位礼正殿の儀", "11-03 文化の日",
              "11-04 振替休日",   "11-23 勤労感謝の日"}},
      {2020,
       {"01-01 元日", "01-13 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日", "02-24 振替休日",
        "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日", "05-04 みどりの日",
        "05-05 こどもの日", "05-06 振替休日", "07-23 海の日", "07-24 スポーツの日", "08-10 山の日",
        "09-21 敬老の日", "09-22 秋分の日", "11-03 文化の日", "11-23 勤労感謝の日"}},
      {2021,
       {"01-01 元日", "01-11 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日", "03-20 春分の日",
        "04-29 昭和の日", "05-03 憲法記念日", "05-04 みどりの日", "05-05 こどもの日",
        "07-22 海の日", "07-23 スポーツの日", "08-08 山の日", "08-09 振替休日", "09-20 敬老の日",
        "09-23 秋分の日", "11-03 文化の日", "11-23 勤労感謝の日"}},
      {2026,
       {"01-01 元日", "01-12 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日", "03-20 春分の日",
        "04-29 昭和の日", "05-03 憲法記念日", "05-04 みどりの日", "05-05 こどもの日",
        "05-06 振替休日", "07-20 海の日", "08-11 山の日", "09-21 敬老の日", "09-22 国民の休日",
        "09-23 秋分の日", "10-12 スポーツの日", "11-03 文化の日", "11-23 勤労感謝の日"}},
  };
  // Vector equality takes in the number of entries, their order and their text, but not the kind
  // of holiday, which only the table of single days checks.
  for (const auto& y : years) EXPECT_EQ(listed(y.year), y.days) << y.year;
}

}  // namespace
}  // namespace tovalin::calendar
