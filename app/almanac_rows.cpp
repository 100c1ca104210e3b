/*
 * Turns a document's day records into the texts and figures of the window's table, and names the
 * columns that show them. The constant tables below fix the order: the functions that list columns
 * walk them instead of the caller's list. Chosen events pass through in_column_order both when
 * columns are made and when rows are filled, so a column's event index finds the right cell in a
 * row. The two must therefore be given the same set of events. cell_text then picks the text for
 * one row and one column.
 */
#include "app/almanac_rows.h"

#include <algorithm>
#include <array>

#include "almanac/calendar.h"
#include "documents/conventions.h"
#include "documents/figure_text.h"
#include "documents/table_cells.h"
#include "text/bearing.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

using documents::quantity;
using documents::quantity_info;

// In the order of their usual times: the dawns by depression, deepest first
// (夜明け's −7°21′40″ falls between the nautical −12° and the civil −6°),
// the dusks the other way round, then the moon's three.
constexpr std::array<almanac_event_choice, 14> choices = {{
    {day_event::astronomical_dawn, quantity::astronomical_dawn, std::nullopt},
    {day_event::nautical_dawn, quantity::nautical_dawn, std::nullopt},
    {day_event::dawn, quantity::dawn, std::nullopt},
    {day_event::civil_dawn, quantity::civil_dawn, std::nullopt},
    {day_event::sunrise, quantity::sunrise, quantity::sunrise_bearing},
    {day_event::solar_transit, quantity::solar_transit, std::nullopt},
    {day_event::sunset, quantity::sunset, quantity::sunset_bearing},
    {day_event::civil_dusk, quantity::civil_dusk, std::nullopt},
    {day_event::dusk, quantity::dusk, std::nullopt},
    {day_event::nautical_dusk, quantity::nautical_dusk, std::nullopt},
    {day_event::astronomical_dusk, quantity::astronomical_dusk, std::nullopt},
    {day_event::moonrise, quantity::moonrise, quantity::moonrise_bearing},
    {day_event::moon_transit, quantity::moon_transit, std::nullopt},
    {day_event::moonset, quantity::moonset, quantity::moonset_bearing},
}};

// Shown after the events, in this order, whichever events are chosen.
struct day_column {
  quantity column;
  almanac_cell cell;
};
// Read by both almanac_columns and almanac_table_columns, so the files and the table end with the
// same columns in the same order.
constexpr std::array<day_column, 4> day_columns = {{
    {quantity::day_length, almanac_cell::day_length},
    {quantity::moon_age, almanac_cell::moon_age},
    {quantity::illumination, almanac_cell::moon},
    {quantity::phase, almanac_cell::phase},
}};

// The order here is the order on screen: almanac_table_columns walks this table and takes only the
// columns asked for.
constexpr std::array<calendar_column_choice, 6> calendar_choices = {{
    {calendar_column::lunisolar, almanac_cell::lunisolar, "旧暦", "lunisolar"},
    {calendar_column::rokuyo, almanac_cell::rokuyo, "六曜", "rokuyo"},
    {calendar_column::holiday, almanac_cell::holiday, "祝日", "holiday"},
    {calendar_column::day_note, almanac_cell::day_note, "節気・雑節", "day_note"},
    {calendar_column::stem_branch, almanac_cell::stem_branch, "干支", "stem_branch"},
    {calendar_column::microseason, almanac_cell::microseason, "七十二候", "microseason"},
}};

std::string heading_of(quantity q) {
  return quantity_info(q).heading(documents::language::ja);
}

// The time and bearing texts are the text table's cells, so that the window
// and `tovalin-cli almanac` read alike.
almanac_event_cell event_cell(const almanac::day_record& r, const almanac_event_choice& c) {
  constexpr documents::language ja = documents::language::ja;
  const std::optional<almanac::found_event>& e = r[c.event];
  std::string time = documents::text_cell(r, c.time, ja);
  // The time text is kept even for a missing event, where text_cell supplies the placeholder.
  // Returning here also guards the use of e below, which may be empty.
  if (!e || !c.bearing) return {std::move(time), "", ""};
  return {std::move(time), documents::text_cell(r, *c.bearing, ja),
          dot_decimals(e->azimuth, 1) + "° " + documents::compass_point(e->azimuth, ja)};
}

// The moon's figures and the phase are filled independently, as a record may hold either without
// the other. What is absent leaves the row's defaults: empty texts, fraction 0 and no phase.
void fill_moon(const almanac::day_record& r, double latitude, almanac_row& row) {
  if (r.moon) {
    row.moon_age = documents::text_cell(r, quantity::moon_age, documents::language::ja);
    row.illumination = dot_decimals(r.moon->illuminated_fraction, 2);
    row.illuminated_fraction = r.moon->illuminated_fraction;
    row.waxing = r.moon->waxing;
    // The latitude matters because a waxing moon is lit on the right seen from the north and on
    // the left seen from the south.
    row.bright_side = documents::bright_limb_side(r.moon->waxing, latitude);
  }
  if (r.phase) {
    row.phase = r.phase->phase;
    // Kept apart from phase_text because phases_line puts the same time after the phase's full
    // name and date.
    row.phase_time = documents::clock_text(r.phase->at) + documents::pass_mark(r.phase->at.pass);
    row.phase_text =
        std::string(documents::phase_short_name(r.phase->phase, documents::language::ja)) + " " +
        row.phase_time;
  }
}

}  // namespace

std::span<const almanac_event_choice> almanac_event_choices() {
  return choices;
}

// The event must be in choices, because the search result is dereferenced without a check. The
// callers in this file take their events from in_column_order, which yields only such events.
const almanac_event_choice& almanac_event_choice_of(day_event event) {
  return *std::find_if(choices.begin(), choices.end(),
                       [event](const almanac_event_choice& c) { return c.event == event; });
}

// Rows fresh from almanac_rows have no holiday names, so until the calendar is added only Sundays
// count as red.
bool red_day(const almanac_row& row) {
  return row.weekday == 0 || !row.holiday.empty();
}

std::span<const calendar_column_choice> calendar_column_choices() {
  return calendar_choices;
}

std::vector<calendar_column> default_calendar_columns() {
  std::vector<calendar_column> columns;
  for (const calendar_column_choice& c : calendar_choices) {
    if (c.column != calendar_column::stem_branch && c.column != calendar_column::microseason) {
      columns.push_back(c.column);
    }
  }
  return columns;
}

std::vector<day_event> default_almanac_events() {
  std::vector<day_event> events;
  for (const day_event_row& row : window_events()) events.push_back(row.event);
  return in_column_order(events);
}

// Walking choices instead of the argument sorts the events, drops repeats and leaves out events
// the window doesn't offer. For example, moonset, sunrise, sunrise gives sunrise, moonset.
std::vector<day_event> in_column_order(std::span<const day_event> events) {
  std::vector<day_event> ordered;
  for (const almanac_event_choice& c : choices) {
    if (std::find(events.begin(), events.end(), c.event) != events.end()) {
      ordered.push_back(c.event);
    }
  }
  return ordered;
}

// For sunrise and solar_transit this gives sunrise, sunrise_bearing and solar_transit, then the
// four day columns: seven in all. With no events the four day columns remain.
std::vector<quantity> almanac_columns(std::span<const day_event> events) {
  std::vector<quantity> columns;
  for (const day_event e : in_column_order(events)) {
    const almanac_event_choice& c = almanac_event_choice_of(e);
    columns.push_back(c.time);
    if (c.bearing) columns.push_back(*c.bearing);
  }
  for (const day_column& d : day_columns) columns.push_back(d.column);
  return columns;
}

std::vector<almanac_column> almanac_table_columns(std::span<const day_event> events,
                                                  std::span<const calendar_column> calendar) {
  std::vector<almanac_column> columns = {
      {almanac_cell::date, documents::date_heading(documents::language::ja)},
      {almanac_cell::weekday, "曜"}};
  for (const calendar_column_choice& c : calendar_choices) {
    if (std::find(calendar.begin(), calendar.end(), c.column) != calendar.end()) {
      columns.push_back({c.cell, c.heading});
    }
  }
  const std::vector<day_event> shown = in_column_order(events);
  // The index i is the event's place among the shown events, not among the columns, so a time and
  // its bearing share it. With dawn and sunset shown, dawn's time has 0, while sunset's time and
  // bearing both have 1.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const almanac_event_choice& c = almanac_event_choice_of(shown[i]);
    columns.push_back({almanac_cell::event_time, heading_of(c.time), i});
    if (c.bearing) columns.push_back({almanac_cell::bearing, heading_of(*c.bearing), i});
  }
  for (const day_column& d : day_columns) columns.push_back({d.cell, heading_of(d.column)});
  return columns;
}

// Returns a reference into the row, so the row must outlive its use. For an event_time or bearing
// column, column.event must be below row.events.size(), which holds when rows and columns came
// from the same events.
const std::string& cell_text(const almanac_row& row, const almanac_column& column,
                             bearing_form form) {
  switch (column.cell) {
    case almanac_cell::date:
      return row.date_text;
    case almanac_cell::weekday:
      return row.weekday_text;
    case almanac_cell::event_time:
      return row.events[column.event].time;
    case almanac_cell::bearing:
      return form == bearing_form::compact ? row.events[column.event].printed_bearing
                                           : row.events[column.event].bearing;
    case almanac_cell::day_length:
      return row.day_length;
    case almanac_cell::moon_age:
      return row.moon_age;
    case almanac_cell::moon:
      return row.illumination;
    case almanac_cell::lunisolar:
      return row.lunisolar;
    case almanac_cell::rokuyo:
      return row.rokuyo;
    case almanac_cell::holiday:
      return row.holiday;
    case almanac_cell::day_note:
      return row.day_note;
    case almanac_cell::stem_branch:
      return row.stem_branch;
    case almanac_cell::microseason:
      return row.microseason;
    // The phase leaves the switch for the return below it, so that every path out of the function
    // returns a text.
    case almanac_cell::phase:
      break;
  }
  return row.phase_text;
}

const std::string& printed_cell_text(const almanac_row& row, const almanac_column& column) {
  return cell_text(row, column, bearing_form::compact);
}

std::vector<almanac_row> almanac_rows(const documents::document& doc,
                                      std::span<const day_event> events,
                                      std::optional<civil_date> today) {
  // Sorted as almanac_table_columns sorts them, so that row.events[i] belongs to the column whose
  // event is i.
  const std::vector<day_event> shown = in_column_order(events);
  std::vector<almanac_row> rows;
  rows.reserve(doc.days.size());
  for (const almanac::day_record& r : doc.days) {
    almanac_row row;
    row.date = r.day.date;
    row.date_text = std::to_string(row.date.day) + "日";
    row.weekday = almanac::weekday(row.date);
    row.weekday_text = documents::weekday_name(row.weekday, documents::language::ja);
    row.weekend = row.weekday == 0 || row.weekday == 6;
    // Without a given date no row is flagged, and a date outside the document's days flags none
    // either.
    row.today = today && *today == row.date;
    for (const day_event e : shown) row.events.push_back(event_cell(r, almanac_event_choice_of(e)));
    // A day without a length keeps an empty text here, unlike a missing event, whose time cell
    // still goes through text_cell.
    if (r.day_length_s) row.day_length = documents::duration_text(*r.day_length_s);
    fill_moon(r, doc.where.latitude, row);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Follows the order of the rows and passes over those without a phase. The separator goes in only
// once an item is there, and the label is added only when at least one phase was found.
std::string phases_line(std::span<const almanac_row> rows) {
  std::string items;
  for (const almanac_row& row : rows) {
    if (!row.phase) continue;
    if (!items.empty()) items += " · ";
    items += std::string(documents::phase_name(*row.phase, documents::language::ja)) + " " +
             month_day_ja(row.date.month, row.date.day) + " " + row.phase_time;
  }
  return items.empty() ? "" : "月相: " + items;
}

}  // namespace tovalin
