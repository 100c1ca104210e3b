#include "sky/day_events.h"

#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"
#include "sky/events.h"

namespace tovalin {

constexpr std::array<day_event_row, 6> day_event_table = {{
    {day_event::dawn, "dawn", body_kind::sun, dawn_time, false},
    {day_event::sunrise, "sunrise", body_kind::sun, rise_time, true},
    {day_event::sunset, "sunset", body_kind::sun, set_time, true},
    {day_event::dusk, "dusk", body_kind::sun, dusk_time, false},
    {day_event::moonrise, "moonrise", body_kind::moon, rise_time, true},
    {day_event::moonset, "moonset", body_kind::moon, set_time, true},
}};

namespace {

constexpr bool rows_follow_the_enumeration() {
  for (std::size_t i = 0; i < day_event_table.size(); ++i) {
    if (static_cast<std::size_t>(day_event_table[i].event) != i) return false;
  }
  return true;
}
static_assert(rows_follow_the_enumeration(), "day_event_info indexes the table by the event");

}  // namespace

const day_event_row& day_event_info(day_event event) {
  return day_event_table[static_cast<std::size_t>(event)];
}

std::unique_ptr<astro> make_body(body_kind body, TDateTime t) {
  if (body == body_kind::moon) return std::make_unique<moon>(t);
  return std::make_unique<sun>(t);
}

day_event_result find_day_event(day_event event, TDateTime day, double latitude, double longitude) {
  const day_event_row& row = day_event_info(event);
  const std::unique_ptr<astro> searched = make_body(row.body, day);
  const TDateTime t = row.search(*searched, latitude, longitude);
  if (!row.has_bearing) return {t, 0};
  return {t, azimuth(*make_body(row.body, t), latitude, longitude)};
}

}  // namespace tovalin
