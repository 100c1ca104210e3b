/*
 * Formats one column of one day for the text table, CSV and JSON. Each formatter looks up the
 * column's row with quantity_info and switches on its kind; the kinds not handled here go to the
 * moon or the calendar helpers. The three outputs differ in how they show a missing value, how
 * they mark a repeated hour and how many digits they keep. The lists of CSV fields and JSON values
 * must keep the order and number of the column's keys, also when the value is missing.
 */
#include "documents/table_cells.h"

#include <cmath>
#include <cstdio>

#include "documents/calendar_cells.h"
#include "documents/conventions.h"
#include "documents/figure_text.h"
#include "documents/moon_cells.h"
#include "text/bearing.h"
#include "text/label_format.h"
#include "text/number_text.h"
#include "text/quoting.h"

namespace tovalin::documents {

namespace {

using almanac::day_record;
using almanac::found_event;
using almanac::zoned_instant;

// Used only for event times in the text table; CSV leaves the field empty and JSON writes null.
constexpr const char* missing_time = "--:--:--";

// Can be called for any column, since each row names an event, but the result means something only
// for event_time, bearing and transit_altitude. The moon_age row, for example, carries moonrise
// merely to fill the member.
const std::optional<almanac::found_event>& event_of(const almanac::day_record& day, quantity q) {
  return day[quantity_info(q).event];
}

// The day's new moon, when the day's principal phase is one.
const almanac::phase_event* new_moon_of(const almanac::day_record& day) {
  // Null both on a day without a principal phase and on a day with another one, such as a full
  // moon. The pointer refers into the day record and must not outlive it.
  if (!day.phase || day.phase->phase != almanac::principal_phase::new_moon) return nullptr;
  return &*day.phase;
}

// The offset is added only when the clock reading occurs twice that day, where the time alone
// would be ambiguous.
std::string csv_time(const almanac::zoned_instant& at) {
  if (at.pass == almanac::clock_pass::only) return clock_text(at);
  return clock_text(at) + almanac::utc_offset_text(at.utc_offset_s);
}

std::string json_time(const almanac::zoned_instant& at) {
  return json_string(almanac::iso_8601(at));
}

std::string text_time(const almanac::zoned_instant& at) {
  return clock_text(at) + pass_mark(at.pass);
}

// Three decimals, as the window's angle labels.
std::string text_number(double value) {
  return locale_fixed(value, 6, 3);
}

}  // namespace

// The default covers clock times and durations as well as names, so those columns stay
// left-aligned.
bool right_aligned(quantity q, language lang) {
  switch (quantity_info(q).kind) {
    case quantity_kind::transit_altitude:
    case quantity_kind::moon_age:
    case quantity_kind::illumination:
    case quantity_kind::moon_distance:
    case quantity_kind::moon_diameter:
      return true;
    // The Japanese cell is a bearing text, the English one a number, so the alignment has to
    // follow the choice made in text_cell.
    case quantity_kind::bearing:
      return lang == language::en;  // the azimuth alone
    default:
      return false;
  }
}

std::string text_cell(const almanac::day_record& day, quantity q, language lang) {
  const auto& e = event_of(day, q);
  switch (quantity_info(q).kind) {
    case quantity_kind::event_time:
      return e ? text_time(e->at) : missing_time;
    case quantity_kind::bearing:
      // A missing bearing or altitude leaves the cell blank; the dashes are kept for event times.
      if (!e) return "";
      return lang == language::ja ? bearing_text(e->azimuth) : locale_fixed(e->azimuth, 4, 1);
    case quantity_kind::transit_altitude:
      return e ? text_number(e->altitude) : "";
    case quantity_kind::day_length:
      return day.day_length_s ? duration_text(*day.day_length_s) : "";
    case quantity_kind::moon_age:
      return day.moon ? locale_fixed(day.moon->age_days, 5, 3) : "";
    case quantity_kind::illumination:
      return day.moon ? text_number(day.moon->illuminated_fraction) : "";
    case quantity_kind::phase:
      if (!day.phase) return "";
      return std::string(phase_short_name(day.phase->phase, lang)) + " " + text_time(day.phase->at);
    case quantity_kind::new_moon:
      return new_moon_of(day) ? text_time(new_moon_of(day)->at) : "";
    default:
      // The moon test has to come first, because whatever remains is handed to the calendar
      // helper. csv_fields and json_values follow the same order.
      if (is_moon_column(q)) return moon_text(day, q, lang);
      return calendar_text(day, quantity_info(q).kind, lang);
  }
}

std::vector<const char*> csv_keys(quantity q) {
  const quantity_row& row = quantity_info(q);
  if (is_calendar_column(q)) return calendar_csv_keys(row.kind);
  if (is_moon_column(q)) return moon_csv_keys(q);
  std::vector<const char*> keys;
  for (const char* key : row.keys) {
    // The null second key of a one-value column is skipped: moon_age yields one name, phase yields
    // "phase" and "phase_time".
    if (key != nullptr) keys.push_back(key);
  }
  return keys;
}

std::vector<std::string> csv_fields(const almanac::day_record& day, quantity q, language lang) {
  const auto& e = event_of(day, q);
  switch (quantity_info(q).kind) {
    case quantity_kind::event_time:
      return {e ? csv_time(e->at) : ""};
    case quantity_kind::bearing:
      // Two empty fields, not one, because the column has two keys; a single field would shift the
      // rest of the line to the left. Illumination and phase do the same.
      if (!e) return {"", ""};
      // The bearing is text and goes through csv_field; the azimuth is written with a decimal
      // point whatever the locale.
      return {csv_field(bearing_text(e->azimuth)), dot_fixed(e->azimuth, 6, 3)};
    case quantity_kind::transit_altitude:
      return {e ? dot_fixed(e->altitude, 6, 3) : ""};
    case quantity_kind::day_length:
      return {day.day_length_s ? duration_text(*day.day_length_s) : ""};
    case quantity_kind::moon_age:
      return {day.moon ? dot_fixed(day.moon->age_days, 6, 3) : ""};
    case quantity_kind::illumination:
      if (!day.moon) return {"", ""};
      return {dot_fixed(day.moon->illuminated_fraction, 6, 3), day.moon->waxing ? "true" : "false"};
    case quantity_kind::phase:
      if (!day.phase) return {"", ""};
      // The phase is written as its key, which does not depend on the language, unlike the short
      // name in the text table.
      return {phase_key(day.phase->phase), csv_time(day.phase->at)};
    case quantity_kind::new_moon:
      return {new_moon_of(day) ? csv_time(new_moon_of(day)->at) : ""};
    default:
      if (is_moon_column(q)) return moon_csv(day, q, lang);
      return calendar_csv(day, quantity_info(q).kind, lang);
  }
}

std::vector<std::string> json_values(const almanac::day_record& day, quantity q, language lang) {
  const auto& e = event_of(day, q);
  const std::string null = "null";
  switch (quantity_info(q).kind) {
    case quantity_kind::event_time:
      return {e ? json_time(e->at) : null};
    case quantity_kind::bearing:
      if (!e) return {null, null};
      // Azimuth, altitude and illuminated fraction go out through exact17, where CSV rounds to
      // three decimals; the moon's age keeps three decimals in both.
      return {json_string(bearing_text(e->azimuth)), exact17(e->azimuth)};
    case quantity_kind::transit_altitude:
      return {e ? exact17(e->altitude) : null};
    case quantity_kind::day_length:
      return {day.day_length_s ? json_string(duration_text(*day.day_length_s)) : null};
    case quantity_kind::moon_age:
      return {day.moon ? dot_fixed(day.moon->age_days, 6, 3) : null};
    case quantity_kind::illumination:
      if (!day.moon) return {null, null};
      return {exact17(day.moon->illuminated_fraction), day.moon->waxing ? "true" : "false"};
    case quantity_kind::phase:
      if (!day.phase) return {null, null};
      return {json_string(phase_key(day.phase->phase)), json_time(day.phase->at)};
    case quantity_kind::new_moon:
      return {new_moon_of(day) ? json_time(new_moon_of(day)->at) : null};
    default:
      if (is_moon_column(q)) return moon_json(day, q);
      // A calendar column is a single JSON value, hence the one-element list, even where CSV
      // spreads it over several fields.
      return {calendar_json(day, quantity_info(q).kind, lang)};
  }
}

}  // namespace tovalin::documents
