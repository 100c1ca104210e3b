// The almanac window's eclipses: the year's list for a site, and the month
// table's eclipse days.
//
// Expected (NASA's Five Millennium Canon, greatest eclipse in UT, read in
// JST): 2026-02-17 12:13 annular (Antarctica: nothing in Tokyo), 03-03
// 11:34 total lunar (U1 09:50, U4 13:17: 18:50 and 22:17 JST, the moon up
// in Tokyo), 08-12 17:47 total solar (Europe; 02:47 JST on the 13th, the
// sun down in Tokyo), 08-28 04:14 partial lunar (13:14 JST, the moon down).

#include "app/almanac_eclipses.h"

#include <gtest/gtest.h>

#include "app/almanac_browser.h"

namespace tovalin {
namespace {

const almanac::site tokyo{"東京", 35.6895, 139.6917};

int minutes_of(const std::string& hh_mm) {
  return std::stoi(hh_mm.substr(0, 2)) * 60 + std::stoi(hh_mm.substr(3, 2));
}

TEST(almanac_eclipses, lists_the_years_eclipses_as_the_site_sees_them) {
  const almanac_eclipses year =
      year_eclipses(tokyo, almanac::time_zone(almanac::default_zone_name), 2026);
  EXPECT_EQ(year.title, "東京 — 2026年の日食・月食");
  const struct {
    civil_date date;
    const char* kind;
    const char* seen;
  } expected[] = {{{2026, 2, 17}, "金環日食", "起こらない"},
                  {{2026, 3, 3}, "皆既月食", "見える"},
                  {{2026, 8, 13}, "皆既日食", "見えない"},
                  {{2026, 8, 28}, "部分月食", "見えない"}};
  ASSERT_EQ(year.eclipses.size(), std::size(expected));
  for (std::size_t i = 0; i < year.eclipses.size(); ++i) {
    const almanac_eclipse& e = year.eclipses[i];
    SCOPED_TRACE(e.date_text);
    EXPECT_EQ(e.date, expected[i].date);
    EXPECT_EQ(e.kind, expected[i].kind);
    EXPECT_EQ(e.visible_text, expected[i].seen);
    EXPECT_EQ(e.picture.title.find(e.kind) != std::string::npos, true);
  }
  EXPECT_EQ(year.eclipses[0].maximum, "--:--");
  const almanac_eclipse& lunar = year.eclipses[1];
  EXPECT_EQ(lunar.date_text, "3月3日（火）");
  EXPECT_NEAR(minutes_of(lunar.begins), 18 * 60 + 50, 1);
  EXPECT_NEAR(minutes_of(lunar.maximum), 20 * 60 + 34, 1);
  EXPECT_NEAR(minutes_of(lunar.ends), 22 * 60 + 17, 1);
}

TEST(almanac_eclipses, partial_years_at_the_models_ends_keep_within_its_range) {
  // The window reaches 1900-03 and 2100-02; in Honolulu (UTC-10) the local
  // days start after Japan's.
  for (const char* zone : {"Asia/Tokyo", "Pacific/Honolulu"}) {
    for (const int y : {1900, 2100}) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(y));
      const almanac_eclipses year = year_eclipses(tokyo, almanac::time_zone(zone), y);
      for (const almanac_eclipse& e : year.eclipses) {
        EXPECT_GE(days_from_civil(e.date.year, e.date.month, e.date.day),
                  days_from_civil(1900, 3, 1));
        EXPECT_LE(days_from_civil(e.date.year, e.date.month, e.date.day),
                  days_from_civil(2100, 2, 28));
      }
      EXPECT_EQ(year.eclipses.empty(), false);
    }
  }
}

// From Tokyo after 2026-03-10 the next eclipse seen that is not penumbral
// is the partial lunar eclipse of 2028-07-07 (the 2026-08-28 one is in the
// afternoon, the 2027 lunar ones penumbral); the one before 2028-07-07 is
// the total lunar eclipse of 2026-03-03. Within a month of 2026-02-20 the
// tray names it.
TEST(almanac_eclipses, finds_the_next_and_previous_eclipses_seen_from_the_site) {
  const almanac::time_zone japan(almanac::default_zone_name);
  const auto next = next_seen_eclipse(tokyo, japan, {2026, 3, 10});
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(almanac::local_date(next->greatest), (civil_date{2028, 7, 7}));
  EXPECT_EQ(next->type, "partial");
  const auto previous = previous_seen_eclipse(tokyo, japan, {2028, 7, 7});
  ASSERT_TRUE(previous.has_value());
  EXPECT_EQ(almanac::local_date(previous->greatest), (civil_date{2026, 3, 3}));
  EXPECT_EQ(eclipse_soon_text(tokyo, japan, {2026, 2, 20}), "日食・月食 3月3日（火）皆既月食");
  EXPECT_EQ(eclipse_soon_text(tokyo, japan, {2026, 1, 20}), "");
  EXPECT_FALSE(next_seen_eclipse(tokyo, japan, {2100, 2, 20}).has_value());
  EXPECT_FALSE(previous_seen_eclipse(tokyo, japan, {1900, 3, 2}).has_value());
}

// The month table names the next eclipse seen as the tray does, within a
// month of today, while the month shown is today's or the eclipse's; the
// clock moving on a day asks again. From Tokyo on 2026-02-20: the total
// lunar eclipse of 3 March.
TEST(almanac_eclipses, month_table_names_the_next_eclipse_seen_within_a_month) {
  TDateTime now = encode_date_time(2026, 2, 20, 12, 0, 0);
  almanac_browser view({{tokyo, ""}}, 0, {}, [&now] { return now; });
  const std::string soon = "日食・月食 3月3日（火）皆既月食";
  EXPECT_EQ(view.eclipse_soon_line(), soon);  // February, today's month
  view.move_months(1);
  EXPECT_EQ(view.eclipse_soon_line(), soon);  // March, the eclipse's
  view.move_months(1);
  EXPECT_EQ(view.eclipse_soon_line(), "");  // April
  view.show_current_month();
  now = encode_date_time(2026, 1, 20, 12, 0, 0);  // 42 days before
  EXPECT_EQ(view.eclipse_soon_line(), "");
  now = encode_date_time(2026, 3, 4, 12, 0, 0);  // the day after: 2028-07-07 is next
  view.show_current_month();
  EXPECT_EQ(view.eclipse_soon_line(), "");
  const almanac::time_zone japan(almanac::default_zone_name);
  const eclipse_soon s = next_eclipse_soon(tokyo, japan, {2026, 3, 3});
  EXPECT_EQ(s.date, (civil_date{2026, 3, 3}));
  EXPECT_EQ(s.text, soon);
  EXPECT_EQ(next_eclipse_soon(tokyo, japan, {1899, 12, 31}).text, "");
}

TEST(almanac_eclipses, marks_the_eclipse_days_of_the_month) {
  almanac_browser view({{tokyo, ""}}, 0, {},
                       [] { return encode_date_time(2026, 3, 10, 12, 0, 0); });
  std::vector<int> marked;
  for (const almanac_row& row : view.rows()) {
    if (row.eclipse.empty()) continue;
    marked.push_back(row.date.day);
    EXPECT_EQ(row.eclipse, "皆既月食");
    EXPECT_EQ(row.phase_text.substr(0, 3), "望");  // the full moon's own text stays first
    EXPECT_EQ(row.phase_text.substr(row.phase_text.size() - 4), " 食");
  }
  EXPECT_EQ(marked, std::vector<int>{3});
  // Asked again, the cached rows are not marked twice.
  EXPECT_EQ(view.rows()[2].eclipse, "皆既月食");
  EXPECT_EQ(view.rows()[2].phase_text.find("食"), view.rows()[2].phase_text.rfind("食"));
}

}  // namespace
}  // namespace tovalin
