#include "almanac/body_samples.h"

namespace tovalin::almanac {

body_samples::body_samples(body_kind body, double latitude, double longitude)
    : body_(make_body(body, 0)), latitude_(latitude), longitude_(longitude) {}

void body_samples::start_day(const day_scan& day) {
  day_ = day;
  samples_.assign(static_cast<std::size_t>(day.size()), evaluation{});
  last_ = evaluation{};
  refined_.clear();
}

body_samples::evaluation& body_samples::evaluated(evaluation& e, TDateTime t) {
  if (e.positioned && e.t == t) return e;
  e = evaluation{};
  e.t = t;
  body_->set_datetime(t);
  e.position = local_position_of(*body_, latitude_, longitude_);
  e.altitude = altitude_of(e.position, latitude_);
  e.positioned = true;
  ++evaluations_;
  return e;
}

double body_samples::difference(evaluation& e, crossing_target target) {
  const auto k = static_cast<std::size_t>(target);
  const auto bit = static_cast<std::uint8_t>(1u << k);
  if ((e.have & bit) == 0) {
    if (target == crossing_target::meridian) {
      e.difference[k] = e.position.hour_angle;
    } else {
      body_->set_datetime(e.t);
      e.difference[k] = e.altitude - target_altitude_of(target, *body_);
    }
    e.have |= bit;
  }
  return e.difference[k];
}

double body_samples::at_sample(int i, crossing_target target) {
  evaluation& e = samples_[static_cast<std::size_t>(i)];
  return difference(evaluated(e, day_[i]), target);
}

double body_samples::at(TDateTime t, crossing_target target) {
  return difference(evaluated(last_, t), target);
}

TDateTime body_samples::refined(int index, bool rising, crossing_target target) {
  for (const refinement& r : refined_) {
    if (r.index == index && r.target == target) return r.t;
  }
  const TDateTime t = refine_crossing(day_[index - 1], day_[index], rising,
                                      [&](TDateTime mid) { return at(mid, target); });
  refined_.push_back({index, target, t});
  return t;
}

std::optional<TDateTime> body_samples::first_crossing(bool rising, crossing_target target) {
  const sample_bracket b = first_bracket(day_, rising, [&](int i) { return at_sample(i, target); });
  if (b.index < 0) return std::nullopt;
  if (b.exact) return day_[b.index];
  return refined(b.index, rising, target);
}

double body_samples::seconds_above(crossing_target target) {
  if (day_.size() == 0) return 0;
  const TDateTime end = day_.start() + static_cast<double>(day_.length_ms()) / ms_per_day;
  bool above = at_sample(0, target) > 0;
  const bool above_at_start = above;
  TDateTime entered = day_.start();
  double days_above = 0;
  bool crossed = false;
  for (int i = 1; i < day_.size(); ++i) {
    const bool now_above = at_sample(i, target) > 0;
    if (now_above == above) continue;
    const TDateTime t = refined(i, now_above, target);
    if (now_above) {
      entered = t;
    } else {
      days_above += t - entered;
    }
    above = now_above;
    crossed = true;
  }
  if (!crossed) return above_at_start ? static_cast<double>(day_.length_ms()) / 1000 : 0;
  if (above) days_above += end - entered;
  return days_above * 86400;
}

local_position body_samples::position(TDateTime t) {
  if (last_.positioned && last_.t == t) return last_.position;
  for (int i = 0; i < day_.size(); ++i) {
    evaluation& e = samples_[static_cast<std::size_t>(i)];
    if (e.positioned && e.t == t) return e.position;
  }
  return evaluated(last_, t).position;
}

}  // namespace tovalin::almanac
