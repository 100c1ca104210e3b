/*
 * Turns each row's date into the texts of the Japanese calendar. add_calendar looks the date up in
 * the shared calendar_days and formats the result with lunisolar_text and day_note_text.
 * add_microseasons is a pass of its own, so that a table without that column skips its search.
 * Both overwrite their fields, so running them again on the same rows changes nothing.
 */
#include "app/almanac_calendar.h"

#include <chrono>

#include "calendar/microseasons.h"

namespace tovalin {

std::string lunisolar_text(const calendar::lunisolar_date& date) {
  return (date.leap ? "閏" : "") + std::to_string(date.month) + "/" + std::to_string(date.day);
}

std::string day_note_text(const calendar::calendar_day& day) {
  std::string text;
  auto add = [&text](const char* name) {
    if (!text.empty()) text += "・";
    text += name;
  };
  if (day.term) add(calendar::solar_term_at(day.term->longitude).name.ja);
  for (const calendar::seasonal_day& s : day.seasonal) add(calendar::seasonal_name(s.kind).ja);
  if (day.viewing) add(calendar::moon_viewing_name(*day.viewing).ja);
  return text;
}

void add_calendar(std::span<almanac_row> rows, calendar::calendar_days& days) {
  using namespace std::chrono;
  for (almanac_row& row : rows) {
    const sys_days date{year{row.date.year} / month{static_cast<unsigned>(row.date.month)} /
                        day{static_cast<unsigned>(row.date.day)}};
    const calendar::calendar_day c = days.day(date);
    row.holiday = c.holiday_of_day ? c.holiday_of_day->name.ja : "";
    row.day_note = day_note_text(c);
    row.lunisolar = lunisolar_text(c.lunisolar);
    row.rokuyo = calendar::rokuyo_name(c.six_day).ja;
    row.stem_branch = calendar::stem_branch_name(c.stem_branch);
  }
}

void add_microseasons(std::span<almanac_row> rows) {
  using namespace std::chrono;
  int searched = 0;  // the year of `pentads`
  std::vector<calendar::microseason> pentads;
  for (almanac_row& row : rows) {
    // One search serves a run of rows of the same year, so rows in date order cost one search a
    // year; rows out of order still come out right but search more often. No row has year 0, so
    // the first one starts a search.
    if (row.date.year != searched) {
      searched = row.date.year;
      pentads = calendar::microseasons_of_year(searched);
    }
    const sys_days date{year{row.date.year} / month{static_cast<unsigned>(row.date.month)} /
                        day{static_cast<unsigned>(row.date.day)}};
    row.microseason.clear();
    for (const calendar::microseason& m : pentads) {
      if (calendar::jst_date(m.at) == date)
        row.microseason = calendar::microseason_at(m.longitude).name;
    }
  }
}

}  // namespace tovalin
