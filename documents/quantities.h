#pragma once
// The almanac's columns as one table: the name the command line and CSV/JSON
// use, the headings in Japanese and English, the definition the outputs'
// headers print, and what each column shows of a day_record.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/day.h"

namespace tovalin::documents {

// In the order of the CSV columns of earlier versions, new ones after them.
enum class quantity {
  dawn,
  sunrise,
  sunrise_bearing,
  sunset,
  sunset_bearing,
  dusk,
  moonrise,
  moonrise_bearing,
  moonset,
  moonset_bearing,
  moon_age,
  new_moon,
  civil_dawn,
  civil_dusk,
  nautical_dawn,
  nautical_dusk,
  astronomical_dawn,
  astronomical_dusk,
  solar_transit,
  solar_transit_altitude,
  moon_transit,
  day_length,
  illumination,
  phase,
  holiday,
  solar_term,
  seasonal_day,
  lunisolar,
  rokuyo,
  stem_branch,
  moon_distance,
  moon_diameter,
  perigee,
  apogee,
  eclipse,
};

// What a column shows of a day_record.
enum class quantity_kind {
  event_time,        // the local time of `event`, or missing
  bearing,           // the window's bearing text and the azimuth at `event`
  transit_altitude,  // the altitude at `event`, degrees
  day_length,        // day_length_s as a duration
  moon_age,          // moon->age_days
  illumination,      // moon->illuminated_fraction and moon->waxing
  phase,             // the day's principal phase and its time
  new_moon,          // the time of the day's new moon (the phase new_moon)
  // The Japanese calendar of the day (day_record::calendar):
  holiday,        // the holiday's name
  solar_term,     // the term's name, longitude and instant
  seasonal_days,  // the seasonal days' names
  lunisolar,      // the lunisolar month, leap mark and day
  rokuyo,         // the rokuyo's name
  stem_branch,    // the day's sexagenary sign
  // The moon's distance and eclipses (day_record::moon_distance, perigee,
  // apogee, eclipse):
  moon_distance,  // kilometres at local noon
  moon_diameter,  // the apparent diameter at local noon, arcminutes
  apsis,          // the perigee's or the apogee's time and distance
  eclipse,        // the day's eclipse and its local circumstances
};

enum class language { ja, en };

// A text in both languages.
struct bilingual {
  const char* ja;
  const char* en;

  const char* operator()(language lang) const { return lang == language::ja ? ja : en; }
};

struct quantity_row {
  quantity id;
  const char* name;  // for --events, in lower case
  quantity_kind kind;
  day_event event;  // the event behind event_time, bearing and transit_altitude
  // CSV column names and JSON keys, in order; the second is null for a
  // column of one value (kept as earlier versions named them). The
  // calendar's solar term and lunisolar date are one JSON object each and
  // several CSV fields (csv_keys in table_cells.h).
  std::array<const char*, 2> keys;
  bilingual heading;     // column heading of text and printed tables
  bilingual definition;  // one or two sentences, as the outputs' headers print them
};

extern const std::array<quantity_row, 35> quantity_table;

const quantity_row& quantity_info(quantity q);

// The quantity of that --events name; nullopt for an unknown one.
std::optional<quantity> quantity_named(std::string_view name);

// Every name, comma-separated in table order: for the error that lists them.
std::string quantity_names();

// Default columns: a terminal's text table (fits 120 columns, with no room
// left for the calendar's columns, which come on request) and the
// machine-readable outputs (every quantity but the three twilights, which
// come on request).
std::span<const quantity> default_text_quantities();
std::span<const quantity> default_data_quantities();

// Whether the column shows the Japanese calendar (day_record::calendar).
bool is_calendar_column(quantity q);

// What the day computation must do to fill these columns.
almanac::day_request request_for(std::span<const quantity> columns);

}  // namespace tovalin::documents
