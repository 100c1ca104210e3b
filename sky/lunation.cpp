#include "sky/lunation.h"

#include <array>
#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/moon.h"
#include "ephemeris/sun.h"

namespace tovalin {

namespace {

// Step widths in days, coarse to fine: 20 h, 1 h, 1 min, 1 s, each divided
// left to right in doubles (the minute step is 0.0006944444444444444, not the
// double nearest one minute).
const std::array<double, 4> new_moon_steps = {20.0 / 24, 1.0 / 24, 1.0 / 24 / 60,
                                              1.0 / 24 / 60 / 60};

constexpr int max_steps_per_width = 100;

constexpr double phase_per_degree = 0.07777777777777778;  // 28 / 360

// The elongation grows by 10.8 to 14.5 degrees a day in the model (the
// moon's 11.8 to 15.5 less the sun's 1): a bound above that, and a margin
// beyond it, tell steps that cannot reach the new moon (where the elongation
// turns from 360 to 0) without computing them. The margin covers rounding
// and the one jump of the model's time, Delta T's 0.8 s at each new year
// (0.0002 degree).
constexpr double elongation_rate_bound = 16;  // degrees a day
constexpr double elongation_margin = 0.0005;  // degrees

// The instant closest to the new moon that the walk reaches, stepping by
// direction (-1 back, +1 forward) and refining each time a step would cross
// the new moon: going back the phase number jumps up across it, going
// forward it drops. The phase is computed only where the bound leaves the
// crossing possible: the walk takes the same steps to the same instant.
TDateTime walk_to_new_moon(TDateTime start, int direction) {
  TDateTime cur = start;
  double known = elongation(cur);  // at known_at; the phase at cur when cur is known_at
  TDateTime known_at = cur;
  double prev = known * phase_per_degree;
  for (const double step : new_moon_steps) {
    // A lunation holds at most 36 steps of 20 hours and every finer level at
    // most 60; the bound only stops a walk that cannot move (a date-time too
    // large for the step to change it, or not a number).
    for (int n = 0; n < max_steps_per_width; ++n) {
      const TDateTime cand = direction < 0 ? cur - step : cur + step;
      const double to_new_moon = direction < 0 ? known : 360 - known;
      if (to_new_moon - elongation_rate_bound * std::abs(cand - known_at) > elongation_margin) {
        cur = cand;  // the phase keeps going the same way: no crossing
        continue;
      }
      if (known_at != cur) {
        known = elongation(cur);
        known_at = cur;
        prev = known * phase_per_degree;
      }
      const double e = elongation(cand);
      const double ph = e * phase_per_degree;
      if (direction < 0 ? ph > prev : ph < prev) break;  // crossed: refine
      cur = cand;
      prev = ph;
      known = e;
      known_at = cand;
    }
  }
  return cur;
}

}  // namespace

double elongation(TDateTime t) {
  const moon m(t);
  const sun s(t);
  return normalize360(m.ecliptic().lambda - s.ecliptic().lambda);
}

double moon_phase(TDateTime t) {
  return elongation(t) * phase_per_degree;
}

void search_new_moons(new_moon_cache& cache, TDateTime t) {
  if (cache.cached_last_new_moon <= t && t < cache.cached_next_new_moon) return;
  cache.cached_last_new_moon = walk_to_new_moon(t, -1);
  cache.cached_next_new_moon = walk_to_new_moon(cache.cached_last_new_moon, +1);
}

TDateTime last_new_moon(new_moon_cache& cache, TDateTime t) {
  search_new_moons(cache, t);
  return cache.cached_last_new_moon;
}

TDateTime next_new_moon(new_moon_cache& cache, TDateTime t) {
  search_new_moons(cache, t);
  return cache.cached_next_new_moon;
}

double moon_age(new_moon_cache& cache, TDateTime t) {
  return t - last_new_moon(cache, t);
}

}  // namespace tovalin
