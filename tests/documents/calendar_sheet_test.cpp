// The wall calendar's texts: each day in its cell, coloured as calendars
// colour it, and saying what the almanac's calendar columns say of it.

#include "documents/calendar_sheet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "documents/calendar_cells.h"
#include "documents/conventions.h"
#include "documents/figure_text.h"

namespace tovalin::documents {
namespace {

// Builds calendar pages for one place in Japan time and checks the sheet made from them, then the
// HTML written from several pages. The grid is tested by arithmetic on dates and columns, for
// weeks starting on Sunday and on Monday. The texts are compared cell by cell with what the
// almanac's own column functions give for the same day, and a few known dates are spelled out, so
// that an error shared by both sides would still show.
const almanac::site kamakura{"鎌倉市", 35.3192, 139.5467};

// Place and zone are fixed, leaving the month and the first day of the week as the only things
// that vary.
almanac::calendar_page page_of(int year, int month, almanac::week_start start) {
  return almanac::make_calendar_page(kamakura, almanac::time_zone("Asia/Tokyo"), year, month,
                                     start);
}

TEST(CalendarSheet, CellsFollowTheGridAndTheWeekdayHeads) {
  for (const almanac::week_start start :
       {almanac::week_start::sunday, almanac::week_start::monday}) {
    const calendar_sheet s = calendar_sheet_of(page_of(2027, 1, start));
    ASSERT_EQ(s.cells.size(), 31u);
    ASSERT_EQ(s.weekdays.size(), 7u);
    EXPECT_EQ(s.weekdays[0], start == almanac::week_start::sunday ? "日" : "月");
    EXPECT_EQ(s.weekdays[6], start == almanac::week_start::sunday ? "土" : "日");
    for (std::size_t i = 0; i < s.cells.size(); ++i) {
      const calendar_cell& c = s.cells[i];
      EXPECT_EQ(c.date, std::to_string(i + 1));
      // 2027-01-01 is a Friday.
      const int weekday = static_cast<int>((5 + i) % 7);
      // Weekdays count from Sunday as 0, so the 1st, a Friday, is 5. It stands in column 5 when
      // weeks start on Sunday and in column 4 when they start on Monday.
      EXPECT_EQ(c.column, almanac::grid_column(weekday, start)) << i + 1;
      EXPECT_LT(c.row, s.weeks);
      if (i > 0) {
        // Row and column together form a running number that must rise by one a day: row 0, column
        // 6 is 6, and the next day, row 1, column 0, is 7. A gap or a repeated cell breaks this.
        EXPECT_EQ(c.row * 7 + c.column, s.cells[i - 1].row * 7 + s.cells[i - 1].column + 1);
      }
      EXPECT_EQ(s.weekdays[static_cast<std::size_t>(c.column)],
                weekday_name(weekday, language::ja));
    }
  }
}

// September and October 2026 (中秋の名月 on the 25th, 十三夜 on 10-23) and
// January 2027 (元日, 成人の日): every cell against the almanac's columns.
TEST(CalendarSheet, CellsSayWhatTheAlmanacsCalendarColumnsSay) {
  for (const auto& [year, month] : {std::pair{2026, 9}, std::pair{2026, 10}, std::pair{2027, 1}}) {
    const almanac::calendar_page page = page_of(year, month, almanac::week_start::sunday);
    const calendar_sheet s = calendar_sheet_of(page);
    for (std::size_t i = 0; i < page.days.size(); ++i) {
      const almanac::day_record& d = page.days[i];
      const calendar_cell& c = s.cells[i];
      const std::string label = almanac::iso_date(d.day.date);
      EXPECT_EQ(c.holiday, calendar_text(d, quantity_kind::holiday, language::ja)) << label;
      EXPECT_EQ(c.rokuyo, calendar_text(d, quantity_kind::rokuyo, language::ja)) << label;
      const calendar::lunisolar_date& old = d.calendar->jst.lunisolar;
      // The first day of an old month shows the month's name, 閏 marking a leap month and 旧 an
      // ordinary one. Other days show month and day, so the 15th of the 8th month is 8/15.
      EXPECT_EQ(c.lunisolar, old.day == 1
                                 ? (old.leap ? "閏" : "旧") + std::to_string(old.month) + "月"
                                 : std::to_string(old.month) + "/" + std::to_string(old.day))
          << label;
      const std::string seasonal = calendar_text(d, quantity_kind::seasonal_days, language::ja);
      if (!seasonal.empty()) {
        // Searched for anywhere in the note, because a solar term may stand before it, as in
        // 霜降・十三夜.
        EXPECT_NE(c.note.find(seasonal), std::string::npos) << label;
      }
      if (d.calendar->jst.term) {
        // Six bytes are two kanji in UTF-8, the length of a term's name such as 秋分. Position 0
        // means that the term opens the note.
        EXPECT_EQ(
            c.note.find(calendar_text(d, quantity_kind::solar_term, language::ja).substr(0, 6)), 0u)
            << label;
      }
      EXPECT_EQ(c.phase.empty(), !d.phase) << label;
      if (d.phase) {
        // Only the start is compared, so the cell may add more after the phase's name.
        EXPECT_EQ(c.phase.rfind(phase_name(d.phase->phase, language::ja), 0), 0u);
      }
      const int weekday = almanac::weekday(d.day.date);
      // The holiday colour is decided first: a holiday that falls on a Saturday takes it, not
      // Saturday's.
      EXPECT_EQ(c.tint, weekday == 0 || !c.holiday.empty() ? day_tint::holiday
                        : weekday == 6                     ? day_tint::saturday
                                                           : day_tint::weekday)
          << label;
    }
  }
  const calendar_sheet september = calendar_sheet_of(page_of(2026, 9, almanac::week_start::sunday));
  // Cells count from 0, so index 24 is the 25th.
  EXPECT_EQ(september.cells[24].note, "中秋の名月");
  EXPECT_EQ(september.cells[22].note, "秋分・彼岸の中日");
  // The 22nd lies between two holidays, the third Monday on the 21st and the equinox on the 23rd,
  // which makes it a holiday by law.
  EXPECT_EQ(september.cells[21].holiday, "国民の休日");
  const calendar_sheet october = calendar_sheet_of(page_of(2026, 10, almanac::week_start::sunday));
  EXPECT_EQ(october.cells[22].note, "霜降・十三夜");
  EXPECT_EQ(september.sun_lines.size(), 2u);
  EXPECT_EQ(september.sun_lines[0].rfind("1日 日の出 05:", 0), 0u) << september.sun_lines[0];
}

TEST(CalendarSheet, HtmlHasAPageAMonthWithEveryDay) {
  std::vector<almanac::calendar_page> pages;
  for (int month = 1; month <= 2; ++month) {
    pages.push_back(page_of(2027, month, almanac::week_start::monday));
  }
  std::ostringstream out;
  write_calendar_html(pages, "test", out);
  const std::string html = out.str();
  EXPECT_NE(html.find("<title>カレンダー 2027年 — 鎌倉市</title>"), std::string::npos);
  std::size_t sections = 0;
  for (std::size_t at = html.find("<section class=\"month\">"); at != std::string::npos;
       at = html.find("<section class=\"month\">", at + 1)) {
    ++sections;
  }
  EXPECT_EQ(sections, 2u);
  // New Year's Day must carry the holiday class even though 2027-01-01 is a Friday, with the old
  // calendar's date directly after the number.
  EXPECT_NE(html.find("<td class=\"holiday\"><div class=\"date\">1<span class=\"old\">"),
            std::string::npos);
  // No type below 9 pt in the style sheet.
  for (std::size_t at = html.find("pt;"); at != std::string::npos; at = html.find("pt;", at + 1)) {
    // Steps back from the unit to the space before the number, so "10.5pt;" after a space yields
    // 10.5.
    const std::size_t start = html.rfind(' ', at) + 1;
    EXPECT_GE(std::stod(html.substr(start, at - start)), 9.0) << html.substr(start, at - start + 2);
  }
}

}  // namespace
}  // namespace tovalin::documents
