/*
 * Turns a civil date into a day record: the zone gives the local day, both bodies' samples restart
 * on it, and each requested part is then filled in. Parts not requested, or not found, stay empty.
 * The samples, new-moon cache, phase list, calendar days and moon extras sit in one state object
 * that carries over from date to date. A span of dates first prepares its phases, apsides and
 * eclipses for the whole run, then takes the same path as a single date.
 */
#include "almanac/almanac.h"

#include <optional>
#include <utility>

#include "almanac/body_samples.h"
#include "almanac/moon_events.h"
#include "almanac/moon_phases.h"
#include "calendar/calendar_day.h"
#include "ephemeris/time_argument.h"
#include "sky/lunation.h"

namespace tovalin::almanac {

// The day is tested at its first and its last millisecond. The last is one before the end, so a
// 24-hour day reaches 86399999 / 86400000 of a day past its start, and a day that ends exactly on
// the range's limit still counts.
bool in_model_range(const local_day& day) {
  const TDateTime last = day.start.clock + static_cast<double>(day.length_ms - 1) / ms_per_day;
  return tovalin::in_model_range(day.start.clock) && tovalin::in_model_range(last);
}

// Relies on the window's events being the first window_event_count values of day_event.
day_request day_request::window_panel() {
  day_request r;
  for (std::size_t i = 0; i < window_event_count; ++i) r.events[i] = true;
  return r;
}

day_request day_request::everything() {
  day_request r;
  r.events.fill(true);
  r.day_length = true;
  r.moon = true;
  r.phase = true;
  r.calendar = true;
  r.moon_distance = true;
  r.apsides = true;
  r.eclipse = true;
  return r;
}

// Members initialize in declaration order, so `where` must stay above the samples and moon_extras:
// they read it after `w` has been moved from.
struct calculator::state {
  state(site w, time_zone z, day_request r)
      : where(std::move(w)),
        zone(std::move(z)),
        request(r),
        sun(body_kind::sun, where.latitude, where.longitude),
        moon(body_kind::moon, where.latitude, where.longitude),
        moon_extras(where) {}

  site where;
  time_zone zone;
  day_request request;
  body_samples sun;
  body_samples moon;
  new_moon_cache new_moons;  // the almanac's own: the window's is never touched
  phase_list phases;
  calendar::calendar_days calendar_days;
  moon_events moon_extras;

  // Both bodies' samples must already be started on r's day. Rows for the same body share its
  // samples, and an event without a crossing leaves its slot empty.
  void find_events(day_record& r) {
    for (const day_event_row& row : day_event_table) {
      if (!request.events[static_cast<std::size_t>(row.event)]) continue;
      body_samples& samples = row.body == body_kind::sun ? sun : moon;
      const std::optional<TDateTime> t = samples.first_crossing(row.rising, row.target);
      if (!t) continue;
      // Asked straight after the search, so the search's own evaluation at t is reused when it
      // made one, and computed otherwise.
      const local_position p = samples.position(*t);
      r.events[static_cast<std::size_t>(row.event)] =
          found_event{zone.at(*t), azimuth_of(p, where.latitude), altitude_of(p, where.latitude)};
    }
  }

  // The day's end is its start plus its real length, so a 23-hour day searches 82800000 ms and not
  // a nominal 24 hours.
  void find_phase(day_record& r) {
    const calendar::instant start = time::from_japan_time(r.day.start.clock);
    const calendar::instant end = start + std::chrono::milliseconds{r.day.length_ms};
    // The cast needs quarter to count in principal_phase's order from 0, so that 2 becomes
    // full_moon.
    if (const auto p = phases.within(start, end)) {
      r.phase = phase_event{static_cast<principal_phase>(p->quarter),
                            zone.at(time::to_japan_time(p->at))};
    }
  }

  // The calendar of the JST date that bears the local date's numbers.
  void find_calendar(day_record& r) {
    calendar_of_day c{calendar_days.day(time::to_sys_days(r.day.date)), std::nullopt};
    if (c.jst.term) c.term_at = zone.at(time::to_japan_time(c.jst.term->at));
    r.calendar = std::move(c);
  }

  // start_day must come before any search, or the samples would still belong to the previous date.
  // seconds_above runs on the same samples as the events, so a crossing already refined for the
  // horizon is not refined again.
  day_record day(civil_date date) {
    day_record r;
    r.day = zone.day(date);
    const day_scan scan(r.day.start.clock, r.day.length_ms);
    sun.start_day(scan);
    moon.start_day(scan);
    find_events(r);
    if (request.day_length) r.day_length_s = sun.seconds_above(crossing_target::horizon);
    // A date the zone skipped has no length and so no noon to read.
    if (request.moon && r.day.length_ms > 0) r.moon = moon_at(r.day.noon.clock, new_moons);
    if (request.phase) find_phase(r);
    if (request.calendar) find_calendar(r);
    moon_extras.fill(r, request, zone);
    return r;
  }
};

calculator::calculator(site where, time_zone zone, day_request request)
    : state_(std::make_unique<state>(std::move(where), std::move(zone), request)) {}

// Defaulted here, where state is complete, because unique_ptr needs the full type to delete it. A
// moved-from calculator holds no state: it may only be destroyed or assigned to.
calculator::~calculator() = default;
calculator::calculator(calculator&&) noexcept = default;
calculator& calculator::operator=(calculator&&) noexcept = default;

const site& calculator::where() const {
  return state_->where;
}

const time_zone& calculator::zone() const {
  return state_->zone;
}

const day_request& calculator::request() const {
  return state_->request;
}

day_record calculator::day(civil_date date) {
  return state_->day(date);
}

std::vector<day_record> calculator::days(const date_span& span) {
  std::vector<day_record> out;
  // A negative count cast to size_t would become a huge reservation, hence the clamp to 0.
  out.reserve(static_cast<std::size_t>(span.days > 0 ? span.days : 0));
  if (state_->request.phase && span.days > 0) {
    // One search of the span's phases instead of one a month.
    const local_day first = state_->zone.day(span.first);
    const local_day last = state_->zone.day(last_date(span));
    state_->phases.cover(
        time::from_japan_time(first.start.clock),
        time::from_japan_time(last.start.clock) + std::chrono::milliseconds{last.length_ms});
  }
  const day_request& r = state_->request;
  // One cover serves apsides and eclipses alike. Its limits are TT Julian dates, so the last day's
  // length is added in days: 25 hours add 90000000 / 86400000, about 1.0417.
  if ((r.apsides || r.eclipse) && span.days > 0) {
    const local_day first = state_->zone.day(span.first);
    const local_day last = state_->zone.day(last_date(span));
    state_->moon_extras.cover(
        moment_of(first.start).jd_tt(),
        moment_of(last.start).jd_tt() + static_cast<double>(last.length_ms) / ms_per_day, r,
        state_->zone);
  }
  for (const civil_date d : dates_of(span)) {
    // A date the zone skipped (Pacific/Apia's 2011-12-30) has no row: it
    // has no instant, so no sunrise and no day length to show.
    day_record r = day(d);
    if (r.day.length_ms > 0) out.push_back(std::move(r));
  }
  return out;
}

}  // namespace tovalin::almanac
