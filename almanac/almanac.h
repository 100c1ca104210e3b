#pragma once
// The almanac of one site: its local days in a time zone, each with the
// events and quantities asked for.

#include <memory>
#include <vector>

#include "almanac/calendar.h"
#include "almanac/day.h"
#include "almanac/zone.h"

namespace tovalin::almanac {

// True when the whole local day lies within the dates the model holds for
// (1900-03-01 00:00 to 2100-02-28 24:00 Japan time; see in_model_range).
bool in_model_range(const local_day& day);

// Computes the days of one site in one zone. Events of one body on one day
// are searched on one set of samples, each sample evaluated once; every
// result is the same double a search of its own (find_day_event over the
// same day) gives. For Asia/Tokyo on days of 24 hours the six events of the
// window and their azimuths are exactly the window's. Keeps its own new-moon
// cache, so it never touches the window's. The principal phases come from
// the precise ephemeris, searched once for the span that days() is given;
// the calendar of each date from its own calendar::calendar_days.
class calculator {
 public:
  calculator(site where, time_zone zone, day_request request);
  ~calculator();
  calculator(calculator&&) noexcept;
  calculator& operator=(calculator&&) noexcept;

  const site& where() const;
  const time_zone& zone() const;
  const day_request& request() const;

  // One day. The date's whole local day must lie in the model's range.
  day_record day(civil_date date);
  // The span's days in order, without the dates the zone skipped (a day of
  // no length has no events, and would read as polar night).
  std::vector<day_record> days(const date_span& span);

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace tovalin::almanac
