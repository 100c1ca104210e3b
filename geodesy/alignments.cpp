/*
 * Walks the local days of the request and finds when each requested body crosses the summit's
 * apparent elevation. For each day, day_sky samples the sky once; search_day then brackets the
 * first rising and the first setting crossing and estimates the sideways offset there. Only an
 * estimate near the summit is refined, classified by its path and measured exactly. One sky_series
 * serves the whole search, so its blocks carry over from day to day.
 */
#include "geodesy/alignments.h"

#include <algorithm>
#include <cmath>

#include "geodesy/sky_series.h"
#include "precise/positions.h"
#include "sky/crossing.h"
#include "time/instant.h"

namespace tovalin::geodesy {

namespace {

constexpr double path_angle_of_pass = 20;  // degrees from the horizontal
// Azimuth allowance, degrees, for the linear estimate between two samples.
constexpr double estimate_margin = 1.0;

// The clock is read as Japan time whatever zone the request names; the zone sets the day's bounds
// and the reported instant.
double jd_tt_of(TDateTime clock) {
  return time::moment::from_japan_time(clock).jd_tt();
}

// Degrees in (-180, 180].
double signed_angle(double degrees) {
  // A body at azimuth 359 and a summit at 1 differ by 358, which becomes -2: two degrees to the
  // left across north.
  double a = std::fmod(degrees, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

double offset_deg(const body_place& p, const summit_view& view) {
  return signed_angle(p.azimuth - view.azimuth) * std::cos(p.altitude * eclipses::deg);
}

// The sky over one local day, sampled once for both bodies.
class day_sky {
 public:
  day_sky(const time::local_day& day, const observer& o, sky_series& series)
      : scan_(day.start.clock, day.length_ms), series_(&series), observer_(o) {
    states_.reserve(static_cast<std::size_t>(scan_.size()));
    for (int i = 0; i < scan_.size(); ++i) states_.push_back(series.at(jd_tt_of(scan_[i])));
  }

  const day_scan& scan() const { return scan_; }
  body_place at_sample(body b, int i) const {
    return place_of(b, states_[static_cast<std::size_t>(i)], observer_);
  }
  body_place at(body b, TDateTime clock) const {
    return place_of(b, series_->at(jd_tt_of(clock)), observer_);
  }

 private:
  day_scan scan_;
  sky_series* series_;
  // Held by reference, and the series by pointer: both must outlive this object, as the locals of
  // search_alignments do.
  const observer& observer_;
  std::vector<eclipses::sun_and_moon> states_;
};

// Takes the path's slope from the movement between one minute before and one minute after the
// crossing. A climb of 0.1 degrees with 0.4 across is about 14 degrees from the horizontal, so a
// pass; a steeper path takes its direction from rising.
crossing_kind kind_of(body b, TDateTime clock, bool rising, const day_sky& sky) {
  const double step = 60 / 86400.0;
  const body_place before = sky.at(b, clock - step);
  const body_place after = sky.at(b, clock + step);
  const double up = after.altitude - before.altitude;
  const double across =
      signed_angle(after.azimuth - before.azimuth) * std::cos(after.altitude * eclipses::deg);
  const double path = std::atan2(std::abs(up), std::abs(across)) / eclipses::deg;
  if (path < path_angle_of_pass) return crossing_kind::pass;
  return rising ? crossing_kind::rise : crossing_kind::set;
}

alignment alignment_of(body b, TDateTime clock, crossing_kind kind, const day_sky& sky,
                       const alignment_request& r, const summit_view& view) {
  alignment a;
  a.which = b;
  a.kind = kind;
  a.at = r.zone.at(clock);
  a.jd_tt = jd_tt_of(clock);
  a.place = sky.at(b, clock);
  const double offset = offset_deg(a.place, view);
  a.offset_arcmin = offset * 60;
  a.offset_diameters = offset / (2 * a.place.semidiameter);
  a.aligned = std::abs(offset) <= a.place.semidiameter;
  if (b == body::moon) {
    a.elongation = precise::moon_elongation(a.jd_tt, precise::nutation_model::iau2000b);
  }
  return a;
}

void note_closest(closest_crossing& closest, civil_date date, double offset) {
  // The strict comparison keeps the earlier crossing when two are equally close.
  if (!closest.any || std::abs(offset) < std::abs(closest.offset_deg)) {
    closest = {true, date, offset};
  }
}

// The day's crossings of one body, refined where the samples put its
// azimuth near the summit's.
void search_day(body b, civil_date date, const day_sky& sky, const alignment_request& r,
                const summit_view& view, alignment_search& out) {
  const day_scan& scan = sky.scan();
  std::vector<body_place> samples;
  samples.reserve(static_cast<std::size_t>(scan.size()));
  for (int i = 0; i < scan.size(); ++i) samples.push_back(sky.at_sample(b, i));
  const auto height = [&](int i) {
    return samples[static_cast<std::size_t>(i)].altitude - view.apparent_elevation;
  };
  closest_crossing& closest = b == body::sun ? out.closest_sun : out.closest_moon;
  for (const bool rising : {true, false}) {
    const sample_bracket bracket = first_bracket(scan, rising, height);
    if (bracket.index < 0) continue;
    const auto k = static_cast<std::size_t>(bracket.index);
    double estimate = offset_deg(samples[k], view);
    // An exact bracket is a sample standing on the crossing, so its own offset serves and the
    // sample before it is not read.
    if (!bracket.exact) {
      const double f0 = height(bracket.index - 1);
      const double f1 = height(bracket.index);
      const double before = offset_deg(samples[k - 1], view);
      // The heights have opposite signs, so f0 / (f0 - f1) is the fraction of the interval before
      // the crossing. Heights -1 and 3 give 0.25, and offsets -4 and 8 then give -1.
      estimate = before + (estimate - before) * f0 / (f0 - f1);
    }
    // Noted before the limit is applied, so that a search which keeps nothing can still report how
    // near the body came.
    note_closest(closest, date, estimate);
    // Diameters become degrees here: 2 diameters at a semidiameter of 0.25 make 1 degree, and the
    // margin raises the limit to 2.
    const double limit = 2 * r.near_diameters * samples[k].semidiameter + estimate_margin;
    if (std::abs(estimate) > limit) continue;
    const TDateTime t =
        bracket.exact
            ? scan[bracket.index]
            : refine_crossing(scan[bracket.index - 1], scan[bracket.index], rising,
                              [&](TDateTime clock) {
                                return sky.at(b, clock).altitude - view.apparent_elevation;
                              });
    alignment a = alignment_of(b, t, kind_of(b, t, rising, sky), sky, r, view);
    // The margin lets in some crossings that are too far off, so the refined offset is tested
    // again without it.
    if (std::abs(a.offset_diameters) <= r.near_diameters) out.found.push_back(a);
  }
}

}  // namespace

alignment_search search_alignments(const alignment_request& r) {
  alignment_search out;
  const observer o(r.observer);
  out.view = view_of(r.observer, r.summit, r.refraction_k);
  const time::sys_days end = time::to_sys_days(r.to);
  sky_series series;
  for (time::sys_days d = time::to_sys_days(r.from); d < end; d += std::chrono::days{1}) {
    const civil_date date = time::to_civil_date(d);
    const time::local_day day = r.zone.day(date);
    if (day.length_ms <= 1000) continue;
    const day_sky sky(day, o, series);
    if (r.sun) search_day(body::sun, date, sky, r, out.view, out);
    if (r.moon) search_day(body::moon, date, sky, r, out.view, out);
  }
  // Crossings are added by day, body and direction, so a morning set follows an evening rise until
  // sorted. At equal times the sun stays before the moon.
  std::stable_sort(out.found.begin(), out.found.end(),
                   [](const alignment& a, const alignment& b) { return a.jd_tt < b.jd_tt; });
  return out;
}

}  // namespace tovalin::geodesy
