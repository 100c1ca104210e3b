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
