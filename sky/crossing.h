#pragma once
// The one search behind every event of a day. The day is sampled every half
// hour from its first instant, the last sample one second before its end;
// the first pair of samples that brackets a crossing of zero in the asked
// direction is then halved until it is at most one second wide.
//
// Tolerance: the result lies within one second of the crossing that the
// bracket holds. Failure value: an empty std::optional. A crossing and a
// crossing back between two samples, and a crossing in the last second of
// the day, are not seen.

#include <cstdint>
#include <optional>

#include "ephemeris/datetime.h"

namespace tovalin {

// The sample instants of one local day: its first instant, then every half
// hour of elapsed time, and last the instant one second before the day's
// end. 49 samples for a day of 24 hours (the last at 23:59:59), 47 for 23
// hours, 51 for 25.
class day_scan {
 public:
  // A day starting at `start`, a date-time of the model's clock (days from
  // 1899-12-30 00:00 Japan Standard Time), lasting length_ms milliseconds.
  // A day of one second or less has no samples.
  day_scan(TDateTime start, std::int64_t length_ms);

  // The 24-hour day of Japan time that holds t: the window's search.
  static day_scan japan_day_of(TDateTime t);

  TDateTime start() const { return start_; }
  std::int64_t length_ms() const { return length_ms_; }
  int size() const { return size_; }

  // Sample i, 0 <= i < size(): start plus the double nearest the sample's
  // milliseconds over 86400000, one rounded addition.
  TDateTime operator[](int i) const;

 private:
  TDateTime start_;
  std::int64_t length_ms_;
  int size_;
};

// One second as a fraction of a day: the width at which halving stops.
inline constexpr double crossing_tolerance = 1000.0 / ms_per_day;

// True when two consecutive values of a difference bracket a crossing: from
// below zero to above it when rising, from above to below when falling.
constexpr bool brackets(bool rising, double before, double after) {
  return rising ? (before < 0 && after > 0) : (before > 0 && after < 0);
}

// Halves the bracket [before, after] of a crossing until it is at most one
// second wide, evaluating difference(t) at each midpoint; returns the last
// midpoint, or the first one at which the difference is exactly 0. At least
// one midpoint is evaluated.
template <class Difference>
TDateTime refine_crossing(TDateTime before, TDateTime after, bool rising, Difference&& difference) {
  TDateTime mid;
  for (;;) {
    mid = (before + after) * 0.5;
    const double d = difference(mid);
    if (d == 0) break;
    if ((d < 0) == rising) {
      before = mid;
    } else {
      after = mid;
    }
    if (after - before <= crossing_tolerance) break;
  }
  return mid;
}

// Where the first crossing in the asked direction lies among the samples,
// sample(i) giving the difference at scan[i]: the first sample at which the
// difference is exactly 0, whatever the direction, or the first pair that
// brackets a crossing, whichever comes first.
struct sample_bracket {
  int index = -1;      // -1: none; else the exact sample, or the later sample of the pair
  bool exact = false;  // the difference is exactly 0 at scan[index]
};

template <class Sample>
sample_bracket first_bracket(const day_scan& scan, bool rising, Sample&& sample) {
  if (scan.size() == 0) return {};
  double d_prev = sample(0);
  if (d_prev == 0) return {0, true};
  for (int i = 1; i < scan.size(); ++i) {
    const double d_cur = sample(i);
    if (d_cur == 0) return {i, true};
    if (brackets(rising, d_prev, d_cur)) return {i, false};
    d_prev = d_cur;
  }
  return {};
}

// The first crossing in the asked direction within the day: sample(i) gives
// the difference at scan[i], difference(t) at any instant (the same function,
// so that a caller may keep the samples it has computed). Returns the exact
// sample or the refined bracket of first_bracket, or none when the day holds
// no such crossing.
template <class Sample, class Difference>
std::optional<TDateTime> first_crossing(const day_scan& scan, bool rising, Sample&& sample,
                                        Difference&& difference) {
  const sample_bracket b = first_bracket(scan, rising, sample);
  if (b.index < 0) return std::nullopt;
  if (b.exact) return scan[b.index];
  return refine_crossing(scan[b.index - 1], scan[b.index], rising, difference);
}

}  // namespace tovalin
