#pragma once
// The moon on a local day: its age and illumination at local noon, and the
// principal phase that falls within the day.

#include <optional>

#include "almanac/day.h"
#include "sky/lunation.h"

namespace tovalin::almanac {

// The moon at an instant: the age as the window counts it, from a cache of
// the caller's own (never the window's), and the elongation with the
// illuminated fraction and side it gives.
moon_at_noon moon_at(TDateTime clock, new_moon_cache& cache);

// The principal phase within [start, end) of the model's clock, given the
// elongation at both ends (degrees, as elongation() gives them): at most one
// fits in a day, as the elongation grows by 10 to 16 degrees a day. Its
// instant is refined to one second by the search of sky/crossing.h.
struct phase_instant {
  principal_phase phase;
  TDateTime clock;
};
std::optional<phase_instant> phase_within(TDateTime start, double elongation_at_start,
                                          TDateTime end, double elongation_at_end);

}  // namespace tovalin::almanac
