/*
 * Lays one month out as ready texts, so that whatever draws the sheet needs no calendar rules of
 * its own. calendar_sheet_of fills the heads, then one cell per day in date order, then the sun
 * lines and the notes, with small helpers for the texts that follow rules. The wording is Japanese
 * throughout.
 */
#include "documents/calendar_sheet.h"

#include "calendar/solar_terms.h"
#include "documents/conventions.h"
#include "documents/figure_text.h"
#include "documents/koyomi_sections.h"

namespace tovalin::documents {

namespace {

// "hh:mm" of a reading, truncated as the clock shows it, with the mark of a
// repeated hour.
std::string hour_minute_text(const almanac::zoned_instant& at) {
  // The first five characters are the hours and minutes, so 12:34:56 gives 12:34. The mark is
  // added after the cut, which would otherwise remove it.
  return clock_text(at).substr(0, 5) + pass_mark(at.pass);
}

std::string lunisolar_cell(const calendar::lunisolar_date& d) {
  // Only a month's first day tells a leap month from a plain one: the leap sixth month starts as
  // 閏6月, and its second day reads 6/2.
  if (d.day == 1) return std::string(d.leap ? "閏" : "旧") + std::to_string(d.month) + "月";
  return std::to_string(d.month) + "/" + std::to_string(d.day);
}

std::string note_cell(const calendar::calendar_day& c) {
  std::string text;
  auto add = [&text](const char* name) {
    if (!text.empty()) text += "・";
    text += name;
  };
  if (c.term) add(calendar::solar_term_at(c.term->longitude).name.ja);
  for (const calendar::seasonal_day& s : c.seasonal) add(calendar::seasonal_name(s.kind).ja);
  if (c.viewing) add(calendar::moon_viewing_name(*c.viewing).ja);
  return text;
}

std::string sun_line(const almanac::day_record& day) {
  // A day can lack a sunrise or a sunset, as at high latitudes; dashes then keep the line's shape.
  const auto time_of = [&day](day_event e) {
    const std::optional<almanac::found_event>& f = day[e];
    return f ? hour_minute_text(f->at) : std::string("--:--");
  };
  return std::to_string(day.day.date.day) + "日 日の出 " + time_of(day_event::sunrise) +
         " 日の入り " + time_of(day_event::sunset);
}

}  // namespace

std::string calendar_title(const almanac::calendar_page& page) {
  return "カレンダー " + month_title(page.year, page.month, language::ja) + " — " +
         site_title(page.where, language::ja);
}

calendar_sheet calendar_sheet_of(const almanac::calendar_page& page) {
  calendar_sheet s;
  s.title = month_title(page.year, page.month, language::ja);
  s.site_line = site_title(page.where, language::ja) + " · " +
                rounded_coordinates_text(page.where.latitude, page.where.longitude, language::ja) +
                " · " + page.zone_name;
  for (int column = 0; column < 7; ++column) {
    // Weekdays count from 0 for Sunday. In a week starting on Monday, column 0 gives 1 and column
    // 6 gives (6 + 1) % 7 = 0, the Sunday.
    const int weekday =
        page.first_weekday == almanac::week_start::sunday ? column : (column + 1) % 7;
    s.weekdays.emplace_back(weekday_name(weekday, language::ja));
    s.weekday_tints.push_back(weekday == 0   ? day_tint::holiday
                              : weekday == 6 ? day_tint::saturday
                                             : day_tint::weekday);
  }
  s.weeks = page.weeks;
  for (std::size_t i = 0; i < page.days.size(); ++i) {
    const almanac::day_record& day = page.days[i];
    // Counts grid places from the top left. With first_column 3, the 5th has i = 4 and index 7,
    // which is row 1, column 0.
    const int index = page.first_column + static_cast<int>(i);
    calendar_cell cell;
    cell.row = index / 7;
    cell.column = index % 7;
    cell.date = std::to_string(day.day.date.day);
    const int weekday = almanac::weekday(day.day.date);
    // Without calendar data the holiday, rokuyo, lunisolar and note texts stay empty, and the tint
    // depends on the weekday alone.
    if (day.calendar) {
      const calendar::calendar_day& c = day.calendar->jst;
      if (c.holiday_of_day) cell.holiday = c.holiday_of_day->name.ja;
      cell.rokuyo = calendar::rokuyo_name(c.six_day).ja;
      cell.lunisolar = lunisolar_cell(c.lunisolar);
      cell.note = note_cell(c);
    }
    // This must follow the block above, which fills cell.holiday. The holiday test comes first, so
    // a holiday on a Saturday gets the holiday colour.
    cell.tint = weekday == 0 || !cell.holiday.empty() ? day_tint::holiday
                : weekday == 6                        ? day_tint::saturday
                                                      : day_tint::weekday;
    if (day.phase) {
      cell.phase = std::string(phase_name(day.phase->phase, language::ja)) + " " +
                   hour_minute_text(day.phase->at);
    }
    s.cells.push_back(std::move(cell));
  }
  // Indexes 0 and 14 are the 1st and the 15th when the days start with the 1st; a shorter list
  // gives fewer lines.
  for (const std::size_t i : {std::size_t{0}, std::size_t{14}}) {
    if (i < page.days.size()) s.sun_lines.push_back(sun_line(page.days[i]));
  }
  s.notes =
      "時刻は " + page.zone_name +
      " の時計の時分（秒は切り捨て）。朔・上弦・望・下弦は月相の時刻、旧暦・六曜・祝日は日本の暦。";
  return s;
}

}  // namespace tovalin::documents
