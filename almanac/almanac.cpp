#include "almanac/almanac.h"

#include <optional>
#include <utility>

#include "almanac/body_samples.h"
#include "almanac/moon_phases.h"
#include "ephemeris/time_argument.h"
#include "sky/lunation.h"

namespace tovalin::almanac {

bool in_model_range(const local_day& day) {
  const TDateTime last = day.start.clock + static_cast<double>(day.length_ms - 1) / ms_per_day;
  return tovalin::in_model_range(day.start.clock) && tovalin::in_model_range(last);
}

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
  return r;
}

struct calculator::state {
  state(site w, time_zone z, day_request r)
      : where(std::move(w)),
        zone(std::move(z)),
        request(r),
        sun(body_kind::sun, where.latitude, where.longitude),
        moon(body_kind::moon, where.latitude, where.longitude) {}

  site where;
  time_zone zone;
  day_request request;
  body_samples sun;
  body_samples moon;
  new_moon_cache new_moons;  // the almanac's own: the window's is never touched
  // The elongation last computed: a day's end is the next day's start.
  std::optional<std::pair<TDateTime, double>> last_elongation;

  double elongation_of(TDateTime t) {
    if (!last_elongation || last_elongation->first != t) last_elongation.emplace(t, elongation(t));
    return last_elongation->second;
  }

  void find_events(day_record& r) {
    for (const day_event_row& row : day_event_table) {
      if (!request.events[static_cast<std::size_t>(row.event)]) continue;
      body_samples& samples = row.body == body_kind::sun ? sun : moon;
      const std::optional<TDateTime> t = samples.first_crossing(row.rising, row.target);
      if (!t) continue;
      const local_position p = samples.position(*t);
      r.events[static_cast<std::size_t>(row.event)] =
          found_event{zone.at(*t), azimuth_of(p, where.latitude), altitude_of(p, where.latitude)};
    }
  }

  void find_phase(day_record& r) {
    const TDateTime start = r.day.start.clock;
    const TDateTime end = start + static_cast<double>(r.day.length_ms) / ms_per_day;
    const double at_start = elongation_of(start);
    const double at_end = elongation_of(end);
    if (const auto p = phase_within(start, at_start, end, at_end)) {
      r.phase = phase_event{p->phase, zone.at(p->clock)};
    }
  }

  day_record day(civil_date date) {
    day_record r;
    r.day = zone.day(date);
    const day_scan scan(r.day.start.clock, r.day.length_ms);
    sun.start_day(scan);
    moon.start_day(scan);
    find_events(r);
    if (request.day_length) r.day_length_s = sun.seconds_above(crossing_target::horizon);
    if (request.moon && r.day.length_ms > 0) r.moon = moon_at(r.day.noon.clock, new_moons);
    if (request.phase) find_phase(r);
    return r;
  }
};

calculator::calculator(site where, time_zone zone, day_request request)
    : state_(std::make_unique<state>(std::move(where), std::move(zone), request)) {}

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
  out.reserve(static_cast<std::size_t>(span.days > 0 ? span.days : 0));
  for (const civil_date d : dates_of(span)) out.push_back(day(d));
  return out;
}

}  // namespace tovalin::almanac
