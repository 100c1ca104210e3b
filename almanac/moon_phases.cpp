#include "almanac/moon_phases.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "sky/crossing.h"

namespace tovalin::almanac {

namespace {

constexpr double degrees_per_phase = 90;

}  // namespace

double phase_elongation(principal_phase phase) {
  return static_cast<int>(phase) * degrees_per_phase;
}

moon_at_noon moon_at(TDateTime clock, new_moon_cache& cache) {
  search_new_moons(cache, clock);
  moon_at_noon m;
  m.age_days = clock - cache.cached_last_new_moon;
  m.elongation = elongation(clock);
  m.illuminated_fraction = (1 - std::cos(m.elongation * deg2rad)) / 2;
  m.waxing = m.elongation < 180;
  return m;
}

std::optional<phase_instant> phase_within(TDateTime start, double elongation_at_start,
                                          TDateTime end, double elongation_at_end) {
  if (!(end > start)) return std::nullopt;
  // The elongation only grows; unwrap it across 360 within the span.
  const double grown =
      elongation_at_end < elongation_at_start ? elongation_at_end + 360 : elongation_at_end;
  const double next = std::ceil(elongation_at_start / degrees_per_phase) * degrees_per_phase;
  if (!(next < grown)) return std::nullopt;
  const auto phase = static_cast<principal_phase>(static_cast<int>(next / degrees_per_phase) % 4);
  if (next == elongation_at_start) return phase_instant{phase, start};
  const double target = phase_elongation(phase);
  // Degrees past the phase, (-180, 180]: rising through 0 at the phase.
  auto past = [target](TDateTime t) { return normalize180(elongation(t) - target); };
  return phase_instant{phase, refine_crossing(start, end, true, past)};
}

}  // namespace tovalin::almanac
