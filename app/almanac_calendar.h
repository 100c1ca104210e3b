#pragma once
// The Japanese calendar in the almanac window's rows: each local date of a
// row read as a JST date (the calendar's dates are Japan's; a site in
// another zone sees the calendar of the same date, as a printed calendar
// shows it).

#include <span>
#include <string>

#include "app/almanac_rows.h"
#include "calendar/calendar_day.h"

namespace tovalin {

// "12/2" for the 2nd day of the 12th month, "閏11/3" in a leap month.
std::string lunisolar_text(const calendar::lunisolar_date& date);

// The term's name, the seasonal days' names in their order and 中秋の名月 or
// 十三夜, joined by "・" ("大寒・土用の丑の日"); empty on a day with none.
std::string day_note_text(const calendar::calendar_day& day);

// Fills the calendar texts of each row (holiday, day_note, lunisolar,
// rokuyo, stem_branch) from `days`, which keeps the years it computed. Every row's date
// must lie within 1900-03-01 .. 2100-02-28, as the window's months do.
void add_calendar(std::span<almanac_row> rows, calendar::calendar_days& days);

// Fills each row's microseason: the 七十二候 whose JST date is the row's,
// searched on the precise ephemeris for the rows' years (a few tens of
// milliseconds a year), so only for a table that shows them.
void add_microseasons(std::span<almanac_row> rows);

}  // namespace tovalin
