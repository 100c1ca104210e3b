#pragma once
// The events of one local day that the window and the almanac show, as one
// table: which body, what its search watches cross zero and in which
// direction, whether the rising or setting point has a bearing. A new kind of
// event is a new row and, if no crossing_target fits, a new target.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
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

struct day_event_row {
  day_event event;
  const char* name;  // lower-case English, as in machine-readable output
  body_kind body;
  bool has_bearing;  // a rise or a set: the bearing of the point on the horizon
  // What the search looks for: the direction (rising for dawns, rises and
  // transits) and what crosses zero. The window's four rows give the very
  // doubles of dawn_time, rise_time, set_time and dusk_time.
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
  TDateTime time;  // the event
  double azimuth;  // degrees [0, 360), of a body built for `time`; 0 without a bearing
};

// The event in the local day of `day` (any date-time of that day) at a site,
// degrees north and east, or none when the day has no such crossing. The
// search and the azimuth each work on a body of their own, built for `day`
// and for the found time.
std::optional<day_event_result> find_day_event(day_event event, TDateTime day, double latitude,
                                               double longitude);

// The same over any day of samples, such as a local day of another time
// zone; a search of its own that shares nothing with other searches.
std::optional<day_event_result> find_day_event(day_event event, const day_scan& day,
                                               double latitude, double longitude);

// The azimuth a row's result carries for a body built for t: degrees
// [0, 360), 0 for an event without a bearing.
double event_azimuth(const day_event_row& row, TDateTime t, double latitude, double longitude);

}  // namespace tovalin
