#pragma once
// The events of one local day that the window and the almanac show, as one
// table: which body, which search, whether the rising or setting point has a
// bearing. A new kind of event is a new row and, if no search fits, a new
// entry point of the same shape as rise_time.

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "ephemeris/astro.h"
#include "sky/events.h"

namespace tovalin {

// The window's six first, in the order of its daily panel.
enum class day_event {
  dawn,
  sunrise,
  sunset,
  dusk,
  moonrise,
  moonset,
  civil_dawn,
  civil_dusk,
  nautical_dawn,
  nautical_dusk,
  astronomical_dawn,
  astronomical_dusk,
  solar_transit,
  moon_transit,
};

enum class body_kind { sun, moon };

// A search within the local day of the body's date-time; returns the event's
// date-time, or 0 when the day has none (see find_crossing).
using day_search = TDateTime (*)(astro& body, double latitude, double longitude);

struct day_event_row {
  day_event event;
  const char* name;  // lower-case English, as in machine-readable output
  body_kind body;
  day_search search;
  bool has_bearing;  // a rise or a set: the bearing of the point on the horizon
  // What `search` looks for, for searches over other days: the direction
  // (rising for dawns, rises and transits) and what crosses zero.
  bool rising;
  crossing_target target;
};

// Every event, in the order of the enumeration.
extern const std::array<day_event_row, 14> day_event_table;

// The rows of the window's daily panel, in its order: dawn to moonset.
inline constexpr std::size_t window_event_count = 6;
std::span<const day_event_row> window_events();

const day_event_row& day_event_info(day_event event);

// A new body of that kind at date-time t.
std::unique_ptr<astro> make_body(body_kind body, TDateTime t);

struct day_event_result {
  TDateTime time;  // the event, or 0 when the day has none
  double azimuth;  // degrees [0, 360), of a body built for `time` (so for the
                   // date-time 0 when there is no event); 0 without a bearing
};

// The event in the local day of `day` (any date-time of that day) at a site,
// degrees north and east. The search and the azimuth each work on a body of
// their own, built for `day` and for the found time.
day_event_result find_day_event(day_event event, TDateTime day, double latitude, double longitude);

// The same over any day of samples, such as a local day of another time
// zone; a search of its own that shares nothing with other searches.
day_event_result find_day_event(day_event event, const day_scan& day, double latitude,
                                double longitude);

}  // namespace tovalin
