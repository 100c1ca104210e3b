/*
 * Turns an event of a day into a table row, a search and, for rows that have one, a bearing.
 * day_event_info picks the row by the event's number, find_crossing moves a body through the day's
 * samples, and a second body built for the found time gives the azimuth. The table is constant and
 * every search builds its own bodies, so calls share no state here.
 */
#include "sky/day_events.h"

#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"

namespace tovalin {

namespace {

using enum crossing_target;
constexpr bool rising = true;
constexpr bool falling = false;

}  // namespace

// The header's extern declaration gives this constant external linkage, and constexpr lets the
// checks below read it during compilation.
constexpr std::array<day_event_row, 14> day_event_table = {{
    {day_event::dawn, "dawn", body_kind::sun, false, rising, twilight},
    {day_event::sunrise, "sunrise", body_kind::sun, true, rising, horizon},
    {day_event::sunset, "sunset", body_kind::sun, true, falling, horizon},
    {day_event::dusk, "dusk", body_kind::sun, false, falling, twilight},
    {day_event::moonrise, "moonrise", body_kind::moon, true, rising, horizon},
    {day_event::moonset, "moonset", body_kind::moon, true, falling, horizon},
    {day_event::civil_dawn, "civil_dawn", body_kind::sun, false, rising, civil},
    {day_event::civil_dusk, "civil_dusk", body_kind::sun, false, falling, civil},
    {day_event::nautical_dawn, "nautical_dawn", body_kind::sun, false, rising, nautical},
    {day_event::nautical_dusk, "nautical_dusk", body_kind::sun, false, falling, nautical},
    {day_event::astronomical_dawn, "astronomical_dawn", body_kind::sun, false, rising,
     astronomical},
    {day_event::astronomical_dusk, "astronomical_dusk", body_kind::sun, false, falling,
     astronomical},
    {day_event::solar_transit, "solar_transit", body_kind::sun, false, rising, meridian},
    {day_event::moon_transit, "moon_transit", body_kind::moon, false, rising, meridian},
}};

namespace {

// Enumerators count from 0, so row i must hold the event of value i. With the dawn and sunrise
// rows swapped, index 0 would hold value 1 and the build would stop.
constexpr bool rows_follow_the_enumeration() {
  for (std::size_t i = 0; i < day_event_table.size(); ++i) {
    if (static_cast<std::size_t>(day_event_table[i].event) != i) return false;
  }
  return true;
}
static_assert(rows_follow_the_enumeration(), "day_event_info indexes the table by the event");
static_assert(day_event_table[window_event_count - 1].event == day_event::moonset,
              "the window's panel ends with the moonset");

// The row's search over `day` with a body of its own, and the bearing of
// what it found.
std::optional<day_event_result> search(const day_event_row& row, const day_scan& day,
                                       TDateTime body_time, double latitude, double longitude) {
  const std::unique_ptr<astro> searched = make_body(row.body, body_time);
  const std::optional<TDateTime> t =
      find_crossing(*searched, latitude, longitude, row.rising, row.target, day);
  if (!t) return std::nullopt;
  // The searched body is back at body_time by now, so the bearing comes from a new body built for
  // *t.
  return day_event_result{*t, event_azimuth(row, *t, latitude, longitude)};
}

}  // namespace

std::span<const day_event_row> window_events() {
  return std::span<const day_event_row>(day_event_table).first(window_event_count);
}

// The index is not range-checked, so event must be a named enumerator.
const day_event_row& day_event_info(day_event event) {
  return day_event_table[static_cast<std::size_t>(event)];
}

std::unique_ptr<astro> make_body(body_kind body, TDateTime t) {
  if (body == body_kind::moon) return std::make_unique<moon>(t);
  return std::make_unique<sun>(t);
}

// A bearing of 0 is also due north, so has_bearing, not the value, tells whether there is one.
double event_azimuth(const day_event_row& row, TDateTime t, double latitude, double longitude) {
  return row.has_bearing ? azimuth(*make_body(row.body, t), latitude, longitude) : 0;
}

std::optional<day_event_result> find_day_event(day_event event, TDateTime day, double latitude,
                                               double longitude) {
  // The argument day serves twice: it selects the 24-hour Japan day and sets the body's first
  // date-time.
  return search(day_event_info(event), day_scan::japan_day_of(day), day, latitude, longitude);
}

std::optional<day_event_result> find_day_event(day_event event, const day_scan& day,
                                               double latitude, double longitude) {
  return search(day_event_info(event), day, day.start(), latitude, longitude);
}

}  // namespace tovalin
