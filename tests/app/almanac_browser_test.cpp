// The almanac window's model: its rows against the almanac library and the
// main window, moving through the months, zones, today, and its files
// against the command line's.

#include "app/almanac_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "almanac/calendar.h"
#include "cli/session.h"
#include "documents/figure_text.h"
#include "documents/svg.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "text/bearing.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin {
namespace {

using documents::file_format;

// The view pairs this site with an empty zone key, and the zone test below expects such a site to
// be shown in Asia/Tokyo.
const almanac::site osaka{"大阪", 34.6937, 135.5023};
const almanac::site london{"ロンドン", 51.4779, -0.0015};

// A view of Osaka (Asia/Tokyo) and London (its TZ= key), the clock at `now`.
class AlmanacView : public ::testing::Test {
 protected:
  almanac_browser make(int index = 0) {
    // The clock is passed as a lambda over the fixture, so a test can change `now` after making
    // the view and the view sees the new time at its next reading. The view must not outlive the
    // fixture.
    return almanac_browser({{osaka, ""}, {london, "Europe/London"}}, index, {},
                           [this] { return now; });
  }

  // This is Japan time whatever zone the view shows; the today test counts 05:00 on 10 March as
  // 20:00 UTC on the 9th.
  TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
};

TEST_F(AlmanacView, RowsHoldTheLibrarysFiguresForEveryShownEvent) {
  // Osaka in its own zone, and London through the month the clocks go back
  // (a repeated hour, a 25-hour day).
  for (const auto& [index, month] :
       {std::pair{0, calendar_month{2026, 3}}, std::pair{1, calendar_month{2024, 10}}}) {
    almanac_browser view = make(index);
    // Turning on every choice makes the event loop below cover all of them, not just the six shown
    // by default.
    for (const almanac_event_choice& c : almanac_event_choices()) view.set_shown(c.event, true);
    view.show_month(month);
    const almanac_site& s = view.sites()[static_cast<std::size_t>(index)];
    // The expected figures come from a calculator of the test's own, given the view's site and
    // zone, so a row that mixes up days, events or zones differs from it.
    almanac::calculator calc(s.where, view.zone(), almanac::day_request::everything());
    const std::vector<almanac::day_record> days =
        calc.days(almanac::month_span(month.year, month.month));
    const std::vector<almanac_row>& rows = view.rows();
    // An ASSERT, since the loop uses the same index in both lists and would run past the shorter
    // one.
    ASSERT_EQ(rows.size(), days.size());
    for (std::size_t d = 0; d < days.size(); ++d) {
      const almanac::day_record& r = days[d];
      const almanac_row& row = rows[d];
      SCOPED_TRACE(almanac::iso_date(r.day.date));
      EXPECT_EQ(row.date, r.day.date);
      ASSERT_EQ(row.events.size(), view.events().size());
      for (std::size_t e = 0; e < view.events().size(); ++e) {
        const auto& found = r[view.events()[e]];
        // An event can be missing on a day, as when the moon does not rise between two midnights.
        // The time is then dashes and both bearings are empty.
        if (!found) {
          EXPECT_EQ(row.events[e].time, "--:--:--");
          EXPECT_EQ(row.events[e].bearing, "");
          EXPECT_EQ(row.events[e].printed_bearing, "");
          continue;
        }
        // The pass mark is part of the expected text, so a time in London's repeated hour has to
        // carry it in the row as well.
        EXPECT_EQ(row.events[e].time,
                  documents::clock_text(found->at) + documents::pass_mark(found->at.pass));
        // Whether an event has a bearing is decided by its entry in the choices. One without must
        // leave both texts empty, even though the library's record has an azimuth to read.
        const bool has_bearing = almanac_event_choice_of(view.events()[e]).bearing.has_value();
        EXPECT_EQ(row.events[e].bearing, has_bearing ? bearing_text(found->azimuth) : "");
        EXPECT_EQ(row.events[e].printed_bearing,
                  has_bearing
                      ? dot_decimals(found->azimuth, 1) + "° " +
                            documents::compass_point(found->azimuth, documents::language::ja)
                      : "");
      }
      // The day length is optional and read here without a check. That holds because the sun rises
      // and sets each day in both months at these latitudes; a polar site would need a test first.
      EXPECT_EQ(row.day_length, documents::duration_text(*r.day_length_s));
      EXPECT_EQ(row.moon_age, locale_fixed(r.moon->age_days, 5, 3));
      // Compared exactly, so the row must keep the library's own value and not one rounded for
      // display.
      EXPECT_EQ(row.illuminated_fraction, r.moon->illuminated_fraction);
      EXPECT_EQ(row.waxing, r.moon->waxing);
      EXPECT_EQ(row.phase.has_value(), r.phase.has_value());
      if (r.phase) {
        EXPECT_EQ(row.phase_time,
                  documents::clock_text(r.phase->at) + documents::pass_mark(r.phase->at.pass));
      }
    }
  }
}

TEST_F(AlmanacView, TokyoRowsShowTheMainWindowsSixTimesAndBearings) {
  almanac_browser view = make();
  view.show_month({2026, 3});
  const std::vector<almanac_row>& rows = view.rows();
  // The arrays below have six entries and are read by event index, so a different default set must
  // stop the test here.
  ASSERT_EQ(view.events().size(), 6u);  // dawn to moonset, the window's order
  int compared = 0;
  for (const almanac_row& row : rows) {
    cli::options o;
    o.latitude = osaka.latitude;
    o.longitude = osaka.longitude;
    // The main window's panel covers a single day, so each row needs a window of its own, started
    // at 15:00 on the row's date.
    const cli::headless_window w =
        cli::start_window(o, encode_date_time(row.date.year, row.date.month, row.date.day, 15), {});
    const TForm1& f = *w.form;
    const std::string times[] = {f.JIKOKU_AKE.caption(),     f.JIKOKU_DE.caption(),
                                 f.JIKOKU_IRI.caption(),     f.JIKOKU_KURE.caption(),
                                 f.JIKOKU_DE_MOON.caption(), f.JIKOKU_IRI_MOON.caption()};
    // Dawn and dusk have no bearing, hence the empty strings at indexes 0 and 3, which keep this
    // array in step with the times.
    const std::string bearings[] = {
        "", f.HOUI_STR_DE.caption(),      f.HOUI_STR_IRI.caption(),
        "", f.HOUI_STR_DE_MOON.caption(), f.HOUI_STR_IRI_MOON.caption()};
    for (std::size_t e = 0; e < 6; ++e) {
      // The window writes a missing event as 00:00:00; the almanac as --:--:--.
      if (row.events[e].time == "--:--:--") continue;
      EXPECT_EQ(row.events[e].time, times[e]) << row.date_text << " " << e;
      EXPECT_EQ(row.events[e].bearing, bearings[e]) << row.date_text << " " << e;
      ++compared;
    }
  }
  // A full March gives 31 * 6 = 186 comparisons, and more than 183 allows two skipped at most.
  // Without this count, rows made of nothing but dashes would pass.
  EXPECT_GT(compared, 31 * 6 - 3);  // the moon skips a rise and a set a month
}

TEST_F(AlmanacView, MovesByMonthAndYearAndStopsAtTheModelsRange) {
  struct move_case {
    const char* zone;
    calendar_month from;
    int months;
    int years;
    calendar_month to;
  };
  const move_case cases[] = {
      {"Asia/Tokyo", {2026, 3}, 1, 0, {2026, 4}},
      {"Asia/Tokyo", {2026, 12}, 1, 0, {2027, 1}},
      {"Asia/Tokyo", {2026, 1}, -1, -1, {2024, 12}},
      {"Asia/Tokyo", {1900, 5}, 0, -1, {1900, 3}},
      {"Asia/Tokyo", {1900, 3}, -1, 0, {1900, 3}},
      {"Asia/Tokyo", {2099, 12}, 5, 0, {2100, 2}},
      {"Asia/Tokyo", {2100, 2}, 0, 1, {2100, 2}},
      // At UTC+14 the first of March 1900 begins on 28 February in Japan,
      // at UTC-12 the last of February 2100 ends on 1 March.
      {"Etc/GMT-14", {1900, 6}, -12, 0, {1900, 4}},
      {"Etc/GMT+12", {2099, 6}, 0, 2, {2100, 1}},
  };
  for (const move_case& c : cases) {
    almanac_browser view = make();
    // The zone is set before the month because the first and last months allowed depend on it, as
    // the two Etc/GMT cases show.
    ASSERT_EQ(view.set_zone(c.zone), std::nullopt);
    view.show_month(c.from);
    // Months move first, then years: January 2026 goes to December 2025 and then December 2024. A
    // move past the range stops at its edge, so December 2099 plus five months gives February
    // 2100.
    view.move_months(c.months);
    view.move_years(c.years);
    EXPECT_EQ(view.month(), c.to) << c.zone << " " << c.from.year << "-" << c.from.month;
  }
}

TEST_F(AlmanacView, AZoneComesFromTheSiteOrTheUserAndAWrongNameChangesNothing) {
  almanac_browser view = make();
  EXPECT_EQ(view.zone().name(), "Asia/Tokyo");
  EXPECT_EQ(view.select_site(1), std::nullopt);
  EXPECT_EQ(view.zone().name(), "Europe/London");
  EXPECT_EQ(view.select_site(0), std::nullopt);
  EXPECT_EQ(view.zone().name(), "Asia/Tokyo");

  view.show_month({2026, 6});
  const std::string tokyo_sunrise = view.rows().front().events[1].time;
  // A failed set_zone returns a message and leaves the zone and the rows as they were; success
  // returns nullopt.
  const std::optional<std::string> wrong = view.set_zone("Asia/Tokio");
  ASSERT_TRUE(wrong.has_value());
  EXPECT_NE(wrong->find("Asia/Tokio"), std::string::npos);
  EXPECT_NE(wrong->find("Asia/Tokyo"), std::string::npos) << *wrong;  // the nearest name
  EXPECT_EQ(view.zone().name(), "Asia/Tokyo");
  EXPECT_EQ(view.rows().front().events[1].time, tokyo_sunrise);

  // Osaka's sunrise on London's clock: nine hours earlier, in summer time 8.
  ASSERT_EQ(view.set_zone("Europe/London"), std::nullopt);
  EXPECT_NE(view.rows().front().events[1].time, tokyo_sunrise);
  EXPECT_EQ(view.month(), (calendar_month{2026, 6}));

  // A site whose TZ= names no zone: shown in Asia/Tokyo, with the reason.
  almanac_browser bad({{osaka, "Mars/Olympus_Mons"}}, 0, {}, [this] { return now; });
  EXPECT_EQ(bad.zone().name(), "Asia/Tokyo");
  const std::optional<std::string> said = bad.select_site(0);
  ASSERT_TRUE(said.has_value());
  EXPECT_NE(said->find("Mars/Olympus_Mons"), std::string::npos);
}

TEST_F(AlmanacView, TodayIsTheZonesDateNowAndFollowsTheClock) {
  now = encode_date_time(2026, 3, 10, 5, 0, 0);  // 9 March 20:00 UTC
  almanac_browser view = make();
  // Asks the view for its rows at each call, so the flag is checked against the clock as it is
  // then.
  const auto flagged = [&view] {
    std::vector<int> days;
    for (const almanac_row& row : view.rows()) {
      if (row.today) days.push_back(row.date.day);
    }
    return days;
  };
  EXPECT_EQ(view.month(), (calendar_month{2026, 3}));  // the month shown first
  EXPECT_EQ(flagged(), std::vector<int>{10});
  ASSERT_EQ(view.set_zone("America/New_York"), std::nullopt);
  EXPECT_EQ(flagged(), std::vector<int>{9});  // 16:00 EDT on the 9th
  // One TDateTime unit is a day, so New York moves from the 9th to the 10th without any call that
  // changes the view.
  now += 1;
  EXPECT_EQ(flagged(), std::vector<int>{10});
  view.move_months(1);
  EXPECT_EQ(flagged(), std::vector<int>{});
}

TEST_F(AlmanacView, ChosenEventsAreColumnsInTheWindowsOrder) {
  almanac_browser view = make();
  // The calls are made out of column order on purpose: civil dawn must still land after dawn, and
  // hiding sunrise must take its bearing column away too.
  view.set_shown(day_event::civil_dawn, true);
  view.set_shown(day_event::sunrise, false);
  view.set_shown(day_event::moon_transit, true);
  using q = documents::quantity;
  EXPECT_EQ(
      view.columns(),
      (std::vector<q>{q::dawn, q::civil_dawn, q::sunset, q::sunset_bearing, q::dusk, q::moonrise,
                      q::moonrise_bearing, q::moon_transit, q::moonset, q::moonset_bearing,
                      q::day_length, q::moon_age, q::illumination, q::phase}));
  std::vector<std::string> headings;
  for (const almanac_column& c : view.table_columns()) headings.push_back(c.heading);
  EXPECT_EQ(headings,
            (std::vector<std::string>{"日付",       "曜",         "旧暦",     "六曜",   "祝日",
                                      "節気・雑節",  // the calendar's columns
                                      "夜明け",     "市民薄明始", "日の入",   "方位",   "日暮れ",
                                      "月の出",     "方位",       "月の南中", "月の入", "方位",
                                      "昼の長さ",   "月齢",       "輝面比",   "月相"}));
  // Each cell shows its own event: the second bearing is the moonrise's.
  const almanac_row& row = view.rows().front();
  // Compares addresses, not text, so an equal string from another event cannot pass. Column 12
  // follows six calendar columns, dawn, civil dawn, sunset with its bearing, dusk and moonrise;
  // moonrise is event 4.
  EXPECT_EQ(&cell_text(row, view.table_columns()[12]), &row.events[4].bearing);
}

TEST_F(AlmanacView, EveryEventShownReadsLeftToRightInTheOrderOfTheDaysTimes) {
  // In Osaka every one of the sun's eleven events happens each day of the
  // year, and their times grow along the columns whatever the season.
  almanac_browser view = make();
  for (const almanac_event_choice& c : almanac_event_choices()) view.set_shown(c.event, true);
  // The sun's events fill the first eleven columns. The moon's come after them and keep no fixed
  // order with the sun, so the loop stops before them.
  constexpr std::size_t sun_events = 11;
  for (const int month : {3, 6, 12}) {
    view.show_month({2026, month});
    for (const almanac_row& row : view.rows()) {
      ASSERT_EQ(row.events.size(), almanac_event_choices().size());
      for (std::size_t i = 1; i < sun_events; ++i) {
        // Comparing as text works because the times are zero-padded. A dash sorts before the
        // digits, so a missing event after the first column fails too.
        EXPECT_LT(row.events[i - 1].time, row.events[i].time)
            << almanac::iso_date(row.date) << " column " << i;
      }
    }
  }
}

TEST_F(AlmanacView, BearingsReadCompactUnlessTheWindowsFormIsChosen) {
  almanac_browser view = make();
  EXPECT_EQ(view.bearing(), bearing_form::compact);
  const almanac_row& row = view.rows().front();
  // Six calendar columns, dawn and sunrise come first, which puts the sunrise bearing at index 8;
  // the ASSERT below checks the kind of cell.
  const almanac_column sunrise_bearing = view.table_columns()[8];
  ASSERT_EQ(sunrise_bearing.cell, almanac_cell::bearing);
  // 1 March in Osaka: the sun rises a little south of east.
  const std::string compact = cell_text(row, sunrise_bearing, bearing_form::compact);
  EXPECT_NE(compact.find("° 東"), std::string::npos) << compact;
  EXPECT_EQ(cell_text(row, sunrise_bearing, bearing_form::window), row.events[1].bearing);
  EXPECT_NE(row.events[1].bearing.find("→"), std::string::npos);
  EXPECT_EQ(printed_cell_text(row, sunrise_bearing), compact);
}

TEST_F(AlmanacView, PrintedYearsAndTheChartKeepToTheModelsRange) {
  almanac_browser view = make();
  // The range runs from March 1900 to February 2100. So 1900 has 10 months and 365 - 59 = 306
  // days, and 2100 has 31 + 28 = 59, neither being a leap year.
  for (const auto& [month, pages, days] : {std::tuple{calendar_month{2026, 5}, 12u, 365u},
                                           std::tuple{calendar_month{1900, 5}, 10u, 306u},
                                           std::tuple{calendar_month{2100, 1}, 2u, 59u}}) {
    view.show_month(month);
    EXPECT_EQ(view.pages(almanac_span::year).size(), pages) << month.year;
    EXPECT_EQ(view.pages(almanac_span::month).size(), 1u);
    const almanac_chart& chart = view.chart();
    EXPECT_EQ(chart.chart.days.size(), days) << month.year;
    EXPECT_EQ(chart.day_length_hours.size(), days);
  }
  // Back to the clock's own year, since the loop left the view in 2100.
  view.show_month({2026, 3});
  ASSERT_TRUE(view.chart().today_x.has_value());  // now: 10 March 21:00
  // The position counts days from the start of the year: 68 whole days before 10 March plus 75605
  // / 86400 of that day, about 68.875.
  EXPECT_NEAR(*view.chart().today_x, 31 + 28 + 9 + (21 * 3600 + 5) / 86400.0, 1e-6);
}

// The window's chart is the printed year's, made by the same document: the
// page's chart drawn from the window's figures is the page's own.
TEST_F(AlmanacView, TheYearChartIsThePrintedYears) {
  almanac_browser view = make();
  view.show_month({2026, 5});
  // The whole year is written as HTML, and the chart drawn from the view's figures must occur in
  // it character for character.
  const std::string page = view.file_bytes(documents::file_format::html, almanac_span::year);
  const almanac_chart& chart = view.chart();
  EXPECT_NE(
      page.find(documents::year_chart_svg(chart.chart, chart.latitude, documents::language::ja)),
      std::string::npos);
}

TEST_F(AlmanacView, SitesComeWithTheCoordinatesAndZoneTheWindowReads) {
  const ini_file file = ini_file::from_text(
      "Tovalin.ini", "[A]\nIDO=1.5\nKEIDO=abc\nTZ=Europe/Paris\n[B]\nIDO=2\nKEIDO=3\n[SYSTEM]\n");
  // Each key falls back by itself: the bad KEIDO of A takes the default while its IDO stays 1.5. B
  // has no TZ, which gives an empty zone key.
  const std::vector<almanac_site> sites = almanac_sites({"A", "B"}, file);
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].where.latitude, 1.5);
  EXPECT_EQ(sites[0].where.longitude, 133.8598);  // the window's default for "abc"
  EXPECT_EQ(sites[0].zone_key, "Europe/Paris");
  EXPECT_EQ(sites[1].zone_key, "");
}

}  // namespace
}  // namespace tovalin
