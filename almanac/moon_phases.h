#pragma once
// The moon on a local day: its age and illumination at local noon on the
// clock window's model, and the principal phase that falls within the day
// from the precise ephemeris, the calendar's own.

#include <optional>
#include <vector>

#include "almanac/day.h"
#include "calendar/lunar_phases.h"
#include "sky/lunation.h"

namespace tovalin::almanac {

// The moon at an instant: the age as the window counts it, from a cache of
// the caller's own (never the window's), and the elongation with the
// illuminated fraction and side it gives.
moon_at_noon moon_at(TDateTime clock, new_moon_cache& cache);

// The principal phases of calendar/lunar_phases.h, searched a span at a
// time and kept: the same instants as the lunisolar calendar's new moons,
// so that a month's first day and its 朔 always agree. A run of days
// shares one search of its span.
class phase_list {
 public:
  // Searches every phase in [from, to) unless they are known already.
  void cover(calendar::instant from, calendar::instant to);

  // The phase with from <= at < to (at most one when the span is shorter
  // than six days), covering 31 days from `from` first when the span is
  // not known yet.
  std::optional<calendar::lunar_phase> within(calendar::instant from, calendar::instant to);

 private:
  // Nothing is covered at first.
  calendar::instant covered_from_ = calendar::instant::max();
  calendar::instant covered_to_ = calendar::instant::min();
  std::vector<calendar::lunar_phase> phases_;  // those in the covered span, in order
};

}  // namespace tovalin::almanac
