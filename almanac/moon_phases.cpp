/*
 * Gives the moon's state at an instant and finds the principal phase within a span. The phases
 * come from a search kept between calls, so consecutive days reuse it until one leaves the covered
 * span.
 */
#include "almanac/moon_phases.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/angles.h"

namespace tovalin::almanac {

namespace {

constexpr double degrees_per_phase = 90;
// A month and a day: the phases a day-by-day caller meets next.
constexpr std::chrono::days single_day_cover{31};

}  // namespace

double phase_elongation(principal_phase phase) {
  return static_cast<int>(phase) * degrees_per_phase;
}

moon_at_noon moon_at(TDateTime clock, new_moon_cache& cache) {
  // Must come first: it brings the cached last new moon, read below for the age, up to date for
  // this clock.
  search_new_moons(cache, clock);
  moon_at_noon m;
  m.age_days = clock - cache.cached_last_new_moon;
  m.elongation = elongation(clock);
  // Gives 0 at elongation 0, 0.5 at 90 degrees and 1 at 180.
  m.illuminated_fraction = (1 - std::cos(m.elongation * deg2rad)) / 2;
  m.waxing = m.elongation < 180;
  return m;
}

void phase_list::cover(calendar::instant from, calendar::instant to) {
  if (from >= covered_from_ && to <= covered_to_) return;
  phases_ = calendar::principal_phases(from, to);
  covered_from_ = from;
  covered_to_ = to;
}

std::optional<calendar::lunar_phase> phase_list::within(calendar::instant from,
                                                        calendar::instant to) {
  // Covers at least 31 days, or up to `to` if that is later.
  if (from < covered_from_ || to > covered_to_) cover(from, std::max(to, from + single_day_cover));
  const auto found = std::find_if(phases_.begin(), phases_.end(),
                                  [from](const calendar::lunar_phase& p) { return p.at >= from; });
  // The list is in order, so if the first phase from `from` on is too late, none falls within the
  // span.
  if (found == phases_.end() || found->at >= to) return std::nullopt;
  return *found;
}

}  // namespace tovalin::almanac
