#pragma once
// The moon's phase number and age, and the new moons around a date-time.
// A pair of new moons, once found, is kept in a cache its user owns, so that
// the search runs again only when a date-time leaves the lunation the pair
// covers.

#include "ephemeris/datetime.h"

namespace tovalin {

// Elongation of the moon from the sun: the moon's ecliptic longitude minus
// the sun's (the moon's evaluated first), degrees in [0, 360); 0 at new moon,
// 90 at first quarter, 180 at full moon, 270 at last quarter.
double elongation(TDateTime t);

// Elongation of the moon from the sun scaled to [0, 28): 0 new, 14 full.
double moon_phase(TDateTime t);

// The last pair of new moons found. (0, 0), its value at start, covers no
// date-time, so the first search always runs.
struct new_moon_cache {
  // At or before the searched time, within one second after a new moon.
  TDateTime cached_last_new_moon = 0;
  // Within one second before the following new moon.
  TDateTime cached_next_new_moon = 0;
};

// Brings cache up to date for t: afterwards the pair brackets t (last <= t <
// next) unless t is not a finite date-time.
void search_new_moons(new_moon_cache& cache, TDateTime t);

// The new moon at or before t and the one after it, and the days since the
// former, each from cache brought up to date for t first: asked for one
// date-time one after the other, they search at most once.
TDateTime last_new_moon(new_moon_cache& cache, TDateTime t);
TDateTime next_new_moon(new_moon_cache& cache, TDateTime t);
double moon_age(new_moon_cache& cache, TDateTime t);

}  // namespace tovalin
