#pragma once
// The almanac window's month as texts and figures, one row per local day,
// built from the almanac library's day records: the window's table, its
// printed pages and its files all show these.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "documents/document.h"
#include "documents/phase_picture.h"
#include "sky/day_events.h"

namespace tovalin {

// An event the almanac window can show: the column of its time and, for a
// rise or a set, the column of its bearing.
struct almanac_event_choice {
  day_event event;
  documents::quantity time;
  std::optional<documents::quantity> bearing;
};

// Every event the window offers, in its column order, which is the order of
// their usual times: the sun's morning from the deepest twilight up, its
// transit, its evening down to the deepest twilight, then the moon.
std::span<const almanac_event_choice> almanac_event_choices();
const almanac_event_choice& almanac_event_choice_of(day_event event);

// The events shown until the user chooses others: the main window's six.
std::vector<day_event> default_almanac_events();

// The events in the window's column order, each once.
std::vector<day_event> in_column_order(std::span<const day_event> events);

// The columns the window shows for these events, as the almanac library
// names them: each event's time and its bearing, then the day length, the
// moon's age, its illuminated fraction and the day's principal phase. The
// files the window writes have exactly these columns.
std::vector<documents::quantity> almanac_columns(std::span<const day_event> events);

// One shown event of one day.
struct almanac_event_cell {
  // Local "hh:nn:ss" as the main window writes it, then "a" or "b" on the
  // first or second pass through an hour the clocks repeat; "--:--:--" when
  // the day has no such event.
  std::string time;
  // The main window's bearing text of the azimuth, and the printed
  // almanac's shorter one, "118.1° 東南東"; both empty for an event without
  // a bearing and for a missing one.
  std::string bearing;
  std::string printed_bearing;
};

struct almanac_row {
  civil_date date{};
  std::string date_text;                   // "1日" .. "31日"
  int weekday = 0;                         // 0 Sunday .. 6 Saturday
  std::string weekday_text;                // "日" .. "土"
  bool weekend = false;                    // Saturday or Sunday
  bool today = false;                      // the zone's date now
  std::vector<almanac_event_cell> events;  // one per shown event, in column order
  std::string day_length;                  // "hh:nn:ss" of the sun above its sunrise altitude
  // The moon at local noon: its age in days with three decimals, as the
  // main window's 月齢, and its illuminated fraction [0, 1] with the side of
  // its bright limb, for the picture of its phase.
  std::string moon_age;
  std::string illumination;  // the fraction with two decimals, "0.93"
  double illuminated_fraction = 0;
  bool waxing = true;
  documents::limb_side bright_side = documents::limb_side::right;
  // The principal phase within the day: its time as the events' are
  // written, and its short name with that time, "上弦 12:34:56" (both empty
  // without one); on an eclipse's day the text ends with the eclipse's kind,
  // "望 20:38:00 皆既月食", or is the kind alone.
  std::optional<almanac::principal_phase> phase;
  std::string phase_time;
  std::string phase_text;
  // The Japanese calendar of the date, read as a JST date (add_calendar in
  // app/almanac_calendar.h): the holiday's name ("元日", "振替休日"), the
  // solar term and the seasonal days joined by "・" ("大寒・土用の丑の日"), the
  // lunisolar month/day ("12/2", "閏11/3") and the rokuyo ("先勝"); empty
  // where the date has none or the rows were built without the calendar.
  std::string holiday;
  std::string day_note;
  std::string lunisolar;
  std::string rokuyo;
  std::string stem_branch;  // the day's 干支, "甲子"
  std::string microseason;  // the 七十二候 that begins on the date, "桜始開"
  // The kinds of the eclipses of the date ("皆既月食"), joined by "・";
  // empty on other days (mark_eclipse_days in app/almanac_eclipses.h).
  std::string eclipse;
};

// A Sunday or a holiday: the days calendars print in red.
bool red_day(const almanac_row& row);

// What a column of the window's table shows of a row.
enum class almanac_cell {
  date,
  weekday,
  event_time,
  bearing,
  day_length,
  moon_age,
  moon,
  phase,
  lunisolar,
  rokuyo,
  holiday,
  day_note,
  stem_branch,
  microseason,
};

// The calendar's columns the window can show, in their order after the
// weekday: 旧暦, 六曜, the holiday's name, the day's solar term or
// seasonal days, the day's 干支, and the 七十二候 that begins on the day.
enum class calendar_column { lunisolar, rokuyo, holiday, day_note, stem_branch, microseason };

struct calendar_column_choice {
  calendar_column column;
  almanac_cell cell;
  const char* heading;  // "旧暦", "六曜", "祝日", "節気・雑節", "干支"
  const char* key;      // "lunisolar", ...: for object names
};

std::span<const calendar_column_choice> calendar_column_choices();
// The calendar columns shown until the user chooses: all but 干支 and 七十二候.
std::vector<calendar_column> default_calendar_columns();

struct almanac_column {
  almanac_cell cell;
  std::string heading;
  std::size_t event = 0;  // event_time, bearing: the index into almanac_row::events
};

// The window's table and printed pages: the date, the weekday, the shown
// calendar columns, then one column per column of almanac_columns(events),
// headed as the printed almanac heads them. The moon's column holds the
// picture and its fraction.
std::vector<almanac_column> almanac_table_columns(std::span<const day_event> events,
                                                  std::span<const calendar_column> calendar = {});

// How a bearing reads: the printed almanac's "118.1° 東南東", or the main
// window's "東 → 28.0度 → 南 [118.0]".
enum class bearing_form { compact, window };

// The text of a row's cell in a column: on the screen, with its bearings in
// the form given, and on paper (where a bearing is always compact).
const std::string& cell_text(const almanac_row& row, const almanac_column& column,
                             bearing_form form = bearing_form::window);
const std::string& printed_cell_text(const almanac_row& row, const almanac_column& column);

// The rows of a document whose days hold at least request_for(
// almanac_columns(events)); today, when given, is flagged.
std::vector<almanac_row> almanac_rows(const documents::document& doc,
                                      std::span<const day_event> events,
                                      std::optional<civil_date> today);

// "月相: 朔 3月19日 10:23:11 · 上弦 3月26日 ..." for the phases of the rows,
// or empty when none falls in them.
std::string phases_line(std::span<const almanac_row> rows);

}  // namespace tovalin
