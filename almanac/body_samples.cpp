#include "almanac/body_samples.h"

#include <cmath>

#include "ephemeris/angles.h"

namespace tovalin::almanac {

namespace {

// Bounds on how a search's difference can change, for knowing its sign
// without computing it. The altitude's rate is at most cos(latitude) times
// the hour angle's plus the declination's: the hour angle grows by at most
// the sidereal 15.04 degrees an hour (the sun and the moon move eastward),
// the moon's declination by at most 0.3 degrees an hour, a target altitude
// by far less (the moon's parallax). Where the altitude stays within 30
// degrees of the horizon, its second derivative is at most 15.04 degrees an
// hour squared, in radians, times |sin(latitude) cos(latitude)| +
// cos(latitude)^2 tan(30 degrees) (3.2 degrees an hour squared at 35
// degrees; the model's sun and moon reach 3.19 there), the hour angle's far
// less (the moon's right ascension speeding up: 0.007). Every bound is taken
// larger, and every comparison keeps a margin of 0.001 degree beyond it
// (rounding, and the 0.8 s step of Delta T at each new year: 0.0002 degree
// of the moon's motion).
constexpr double hours_per_day = 24;
constexpr double hour_angle_rate = 15.2 * hours_per_day;  // degrees a day
constexpr double declination_rate = 0.7 * hours_per_day;  // degrees a day
constexpr double hour_angle_curvature = 0.05 * hours_per_day * hours_per_day;
constexpr double sign_margin = 0.001;  // degrees
// Nodes farther apart, or an altitude farther from the horizon, leave the
// curvature's bound unproven: 20 degrees and a half hour's motion stay
// within 30.
constexpr double curvature_altitude = 20;
constexpr double curvature_span = 1.0 / 48 + 1e-9;  // days

double altitude_curvature_bound(double latitude) {
  const double c = std::cos(latitude * deg2rad);
  const double s = std::sin(latitude * deg2rad);
  constexpr double tan_30 = 0.5774;
  constexpr double scale = 5.0;  // degrees an hour squared: (15.04 deg2rad)^2 / deg2rad = 3.95
  return (scale * (std::abs(s * c) + c * c * tan_30) + 1.0) * hours_per_day * hours_per_day;
}

}  // namespace

body_samples::body_samples(body_kind body, double latitude, double longitude)
    : body_(make_body(body, 0)),
      latitude_(latitude),
      longitude_(longitude),
      altitude_rate_(hour_angle_rate * std::abs(std::cos(latitude * deg2rad)) + declination_rate),
      altitude_curvature_(altitude_curvature_bound(latitude)) {}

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

body_samples::node body_samples::node_at_sample(int i, crossing_target target) {
  evaluation& e = samples_[static_cast<std::size_t>(i)];
  if (!e.positioned) return {};
  return {e.t, difference(e, target), e.altitude, true};
}

int body_samples::known_sign(const node& before, const node& after, TDateTime t,
                             crossing_target target) const {
  const bool meridian = target == crossing_target::meridian;
  const double rate = meridian ? hour_angle_rate : altitude_rate_;
  for (const node* n : {&before, &after}) {
    if (n->known && std::abs(n->d) > rate * std::abs(t - n->t) + sign_margin) {
      return n->d < 0 ? -1 : 1;
    }
  }
  if (!before.known || !after.known) return 0;
  if (!meridian &&
      (after.t - before.t > curvature_span || std::abs(before.altitude) > curvature_altitude ||
       std::abs(after.altitude) > curvature_altitude)) {
    return 0;
  }
  // The line through the two nodes, and how far the difference can stray
  // from it between them.
  const double line = before.d + (after.d - before.d) * ((t - before.t) / (after.t - before.t));
  const double curvature = meridian ? hour_angle_curvature : altitude_curvature_;
  const double stray = curvature / 2 * (t - before.t) * (after.t - t) + sign_margin;
  if (std::abs(line) > stray) return line < 0 ? -1 : 1;
  return 0;
}

// refine_crossing over at(), but a midpoint whose sign the bounds give is
// not computed: the halving takes the same steps to the same midpoint.
TDateTime body_samples::refined(int index, bool rising, crossing_target target) {
  for (const refinement& r : refined_) {
    if (r.index == index && r.target == target) return r.t;
  }
  TDateTime before = day_[index - 1];
  TDateTime after = day_[index];
  node before_node = node_at_sample(index - 1, target);
  node after_node = node_at_sample(index, target);
  TDateTime mid;
  for (;;) {
    mid = (before + after) * 0.5;
    double d = known_sign(before_node, after_node, mid, target);
    if (d == 0) {
      d = at(mid, target);
      if (d == 0) break;
      ((d < 0) == rising ? before_node : after_node) = {mid, d, last_.altitude, true};
    }
    if ((d < 0) == rising) {
      before = mid;
    } else {
      after = mid;
    }
    if (after - before <= crossing_tolerance) break;
  }
  refined_.push_back({index, target, mid});
  return mid;
}

bool body_samples::keeps_sign(int known, double d_known, int i, crossing_target target) const {
  const double days = day_[i] - day_[known];
  if (target == crossing_target::meridian) {
    // The hour angle only grows, and turns from 180 to -180 once a day.
    const double reach = d_known + hour_angle_rate * days;
    return d_known < 0 ? reach < -sign_margin : d_known > sign_margin && reach < 180 - sign_margin;
  }
  return std::abs(d_known) > altitude_rate_ * days + sign_margin;
}

// As first_bracket and refine_crossing over at_sample, but a sample whose
// difference must have the sign of the last one computed is not computed:
// it can neither be 0 nor bracket a crossing, and the pair it closes has
// the signs of the computed ones.
std::optional<TDateTime> body_samples::first_crossing(bool rising, crossing_target target) {
  if (day_.size() == 0) return std::nullopt;
  int known = 0;
  double d_known = at_sample(0, target);
  if (d_known == 0) return day_[0];
  for (int i = 1; i < day_.size(); ++i) {
    if (keeps_sign(known, d_known, i, target)) continue;
    const double d = at_sample(i, target);
    if (d == 0) return day_[i];
    if (brackets(rising, d_known, d)) return refined(i, rising, target);
    known = i;
    d_known = d;
  }
  return std::nullopt;
}

double body_samples::seconds_above(crossing_target target) {
  if (day_.size() == 0) return 0;
  const TDateTime end = day_.start() + static_cast<double>(day_.length_ms()) / ms_per_day;
  int known = 0;
  double d_known = at_sample(0, target);
  bool above = d_known > 0;
  const bool above_at_start = above;
  TDateTime entered = day_.start();
  double days_above = 0;
  bool crossed = false;
  for (int i = 1; i < day_.size(); ++i) {
    if (keeps_sign(known, d_known, i, target)) continue;  // as above as before
    known = i;
    d_known = at_sample(i, target);
    const bool now_above = d_known > 0;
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
