// The Japanese calendar in the almanac window's model: the rows' holidays,
// terms, seasonal days, lunisolar dates and rokuyo, the columns that show
// them, the year chart's solar terms and the year's summary.
//
// Expected dates: the holidays by the Act on National Holidays (元日 1/1,
// 成人の日 the 2nd Monday of January); the instants from PyEphem 4.1.4, in
// JST (the sun's apparent longitude of date: Sun.g_ra/g_dec to
// ephem.Ecliptic of date; new moons by ephem.next_new_moon):
//   new moons  2025-06-25 19:31, 2025-07-25 04:11, 2025-08-23 15:06,
//              2025-12-20 10:43, 2026-01-19 04:51
//   冬至 2025-12-22 00:02; 小寒 (285°) 2026-01-05 17:22:55;
//   土用入り (297°) 2026-01-17 12:02; 大寒 (300°) 2026-01-20 10:44
// The lunisolar dates follow by definition: the month from 2025-12-20 holds
// 冬至, so it is the 11th and 2026-01-19 begins the 12th; in 2025 the month
// from 07-25 holds no principal term (大暑 07-22 lies in the month before,
// 処暑 on 08-23, the next new moon's date), so it is the leap 6th. Rokuyo:
// (month + day) mod 6 -> 大安 赤口 先勝 友引 先負 仏滅. 2026-01-27 is 丑
// ((JDN 2461068 + 49) mod 60 = 37, branch 37 mod 12 = 1).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/almanac_browser.h"
#include "app/almanac_calendar.h"
#include "support/cli_runner.h"

namespace tovalin {
namespace {

const almanac::site osaka{"大阪", 34.6937, 135.5023};
const almanac::site london{"ロンドン", 51.4779, -0.0015};

almanac_browser make_view(int index = 0) {
  return almanac_browser({{osaka, ""}, {london, "Europe/London"}}, index, {},
                         [] { return encode_date_time(2026, 1, 10, 12, 0, 0); });
}

struct calendar_case {
  int day;
  const char* holiday;
  const char* note;
  const char* lunisolar;
  const char* rokuyo;
};

TEST(AlmanacCalendar, JanuaryRowsCarryHolidaysTermsSeasonalDaysAndTheLunisolarDate) {
  const calendar_case cases[] = {
      {1, "元日", "", "11/13", "大安"},
      {5, "", "小寒", "11/17", "先負"},
      {12, "成人の日", "", "11/24", "仏滅"},  // a Monday: red like a Sunday
      {17, "", "土用入り", "11/29", "先負"},
      {18, "", "", "11/30", "仏滅"},  // the 11th month has 30 days
      {19, "", "", "12/1", "赤口"},
      {20, "", "大寒", "12/2", "先勝"},
      {27, "", "土用の丑の日", "12/9", "友引"},
  };
  almanac_browser view = make_view();
  view.show_month({2026, 1});
  const std::vector<almanac_row>& rows = view.rows();
  ASSERT_EQ(rows.size(), 31u);
  for (const calendar_case& c : cases) {
    const almanac_row& row = rows[static_cast<std::size_t>(c.day - 1)];
    SCOPED_TRACE(c.day);
    EXPECT_EQ(row.holiday, c.holiday);
    EXPECT_EQ(row.day_note, c.note);
    EXPECT_EQ(row.lunisolar, c.lunisolar);
    EXPECT_EQ(row.rokuyo, c.rokuyo);
    EXPECT_EQ(red_day(row), row.weekday == 0 || *c.holiday != '\0');
  }
  // No other holiday in the month.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const almanac_row& r) { return !r.holiday.empty(); }),
            2);
  // The printed month carries the same texts.
  const std::vector<almanac_page> pages = view.pages(almanac_span::month);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].rows[11].holiday, "成人の日");
  EXPECT_EQ(pages[0].rows[19].day_note, "大寒");
}

TEST(AlmanacCalendar, ALeapMonthIsMarked) {
  almanac_browser view = make_view();
  view.show_month({2025, 7});
  const std::vector<almanac_row>& rows = view.rows();
  EXPECT_EQ(rows[23].lunisolar, "6/30");
  EXPECT_EQ(rows[24].lunisolar, "閏6/1");
  EXPECT_EQ(rows[24].rokuyo, "赤口");  // a leap month counts as its number
  EXPECT_EQ(lunisolar_text({2033, 11, true, 3}), "閏11/3");
}

// 2026's moon-viewing nights in the day note, with 霜降 on the same day as
// 十三夜; the summary's 月見 section lists both.
TEST(AlmanacCalendar, MoonViewingNightsAreMarked) {
  almanac_browser view = make_view();
  view.show_month({2026, 9});
  EXPECT_EQ(view.rows()[24].day_note, "中秋の名月");
  EXPECT_EQ(view.rows()[22].day_note, "秋分・彼岸の中日");
  view.show_month({2026, 10});
  EXPECT_EQ(view.rows()[22].day_note, "霜降・十三夜");
  const almanac_koyomi& k = view.koyomi();
  const auto viewing = std::find_if(k.sections.begin(), k.sections.end(),
                                    [](const auto& s) { return s.key == "moon_viewing"; });
  ASSERT_NE(viewing, k.sections.end());
  ASSERT_EQ(viewing->rows.size(), 2u);
  EXPECT_EQ(viewing->rows[0], (std::vector<std::string>{"中秋の名月", "9月25日", "金", "8月15日"}));
  EXPECT_EQ(viewing->rows[1], (std::vector<std::string>{"十三夜", "10月23日", "金", "9月13日"}));
}

TEST(AlmanacCalendar, TheModelsFirstAndLastMonthsHaveTheirCalendar) {
  almanac_browser view = make_view();  // Asia/Tokyo: both months lie in the range
  // 1900: before the holidays law; 2100-02: 建国記念の日 on Thursday the 11th,
  // 天皇誕生日 on Tuesday the 23rd.
  for (const auto& [m, holidays] :
       {std::pair{calendar_month{1900, 3}, ""}, std::pair{calendar_month{2100, 2}, "11 23 "}}) {
    view.show_month(m);
    ASSERT_EQ(view.month(), m);
    std::string found;
    for (const almanac_row& row : view.rows()) {
      EXPECT_FALSE(row.lunisolar.empty()) << m.year;
      EXPECT_FALSE(row.rokuyo.empty()) << m.year;
      if (!row.holiday.empty()) found += std::to_string(row.date.day) + " ";
    }
    EXPECT_EQ(found, holidays);
    EXPECT_FALSE(view.chart().terms.empty());
  }
}

TEST(AlmanacCalendar, CalendarColumnsCanBeHiddenAndShownInTheirPlaces) {
  almanac_browser view = make_view();
  auto headings = [&view] {
    std::vector<std::string> h;
    for (const almanac_column& c : view.table_columns()) h.push_back(c.heading);
    return h;
  };
  const std::vector<std::string> all = headings();
  ASSERT_GE(all.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 6),
            (std::vector<std::string>{"日付", "曜", "旧暦", "六曜", "祝日", "節気・雑節"}));
  view.set_shown(calendar_column::rokuyo, false);
  view.set_shown(calendar_column::day_note, false);
  EXPECT_FALSE(view.shows(calendar_column::rokuyo));
  EXPECT_EQ(headings().size(), all.size() - 2);
  view.set_shown(calendar_column::rokuyo, true);
  view.set_shown(calendar_column::day_note, true);
  EXPECT_EQ(headings(), all);
  // The files keep the command line's columns.
  EXPECT_EQ(view.columns(), almanac_columns(view.events()));
  // Each calendar column's cell is its own text.
  view.show_month({2026, 1});
  const almanac_row& row = view.rows()[0];
  for (const almanac_column& c : view.table_columns()) {
    if (c.heading == "祝日") {
      EXPECT_EQ(&cell_text(row, c), &row.holiday);
    }
    if (c.heading == "旧暦") {
      EXPECT_EQ(&cell_text(row, c), &row.lunisolar);
    }
  }
}

TEST(AlmanacCalendar, StemBranchAndMicroseasonColumnsAreOfferedLast) {
  // 2026-01-27 is 丑 (see above): 辛丑 (index 37). The pentads of January 2026 begin
  // at 小寒 (芹乃栄, the 5th), 5 and 10 degrees on, then at 大寒 (款冬華, the
  // 20th).
  almanac_browser view = make_view();
  EXPECT_FALSE(view.shows(calendar_column::stem_branch));
  EXPECT_FALSE(view.shows(calendar_column::microseason));
  view.set_shown(calendar_column::stem_branch, true);
  view.set_shown(calendar_column::microseason, true);
  const std::vector<almanac_column> columns = view.table_columns();
  EXPECT_EQ(columns[6].heading, "干支");
  EXPECT_EQ(columns[7].heading, "七十二候");
  view.show_month({2026, 1});
  const std::vector<almanac_row>& rows = view.rows();
  EXPECT_EQ(cell_text(rows[26], columns[6]), "辛丑");
  EXPECT_EQ(rows[4].microseason, "芹乃栄");
  EXPECT_EQ(rows[19].microseason, "款冬華");
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const almanac_row& r) { return !r.microseason.empty(); }),
            6);
  view.set_shown(calendar_column::microseason, false);
  EXPECT_EQ(view.rows()[4].microseason, "");  // not searched when not shown
}

TEST(AlmanacCalendar, YearChartMarksTheSolarTermsAtTheZonesHour) {
  for (const auto& [index, hours] : {std::pair{0, 17 + 22.9 / 60}, std::pair{1, 8 + 22.9 / 60}}) {
    almanac_browser view = make_view(index);
    view.show_month({2026, 1});
    const almanac_chart& chart = view.chart();
    ASSERT_EQ(chart.terms.size(), 24u);
    EXPECT_EQ(chart.terms.front().name, "小寒");
    EXPECT_EQ(chart.terms.front().longitude, 285);
    EXPECT_EQ(chart.terms.back().name, "冬至");
    // 小寒 on 5 January (day index 4), within a minute of PyEphem's hour.
    EXPECT_NEAR(chart.terms.front().x, 4 + hours / 24, 1.5 / 1440) << index;
    EXPECT_TRUE(std::is_sorted(chart.terms.begin(), chart.terms.end(),
                               [](const chart_term& a, const chart_term& b) { return a.x < b.x; }));
  }
}

TEST(AlmanacCalendar, TheYearsSummaryHasItsSectionsOrNoneOutsideItsYears) {
  almanac_browser view = make_view();
  view.show_month({2026, 1});
  const almanac_koyomi& k = view.koyomi();
  EXPECT_EQ(k.year, 2026);
  EXPECT_NE(k.title.find("2026"), std::string::npos) << k.title;
  const auto terms = std::find_if(k.sections.begin(), k.sections.end(),
                                  [](const auto& s) { return s.key == "solar_terms"; });
  ASSERT_NE(terms, k.sections.end());
  EXPECT_EQ(terms->rows.size(), 24u);
  // The moon's sections follow: 2026's four eclipses, its two full moons.
  for (const auto& [key, rows] : {std::pair{"eclipses", 4u}, std::pair{"full_moons", 2u}}) {
    const auto moon = std::find_if(k.sections.begin(), k.sections.end(),
                                   [&](const auto& s) { return s.key == key; });
    ASSERT_NE(moon, k.sections.end()) << key;
    EXPECT_EQ(moon->rows.size(), rows) << key;
  }
  // Its files are the command line's bytes.
  for (const auto& [format, name] : {std::pair{documents::file_format::csv, "csv"},
                                     std::pair{documents::file_format::ics, "ics"}}) {
    const testing::tool_result cli =
        testing::run_tool({"koyomi", "--year", "2026", "--format", name});
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(view.koyomi_bytes(format), cli.out) << name;
  }
  view.show_month({1900, 5});
  EXPECT_EQ(view.koyomi().year, 1900);
  EXPECT_TRUE(view.koyomi().sections.empty());
  EXPECT_FALSE(view.koyomi().title.empty());
  EXPECT_THROW(view.koyomi_bytes(documents::file_format::csv), std::runtime_error);
}

}  // namespace
}  // namespace tovalin
