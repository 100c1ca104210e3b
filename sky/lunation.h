#pragma once
// The moon's phase number and age, and the new moons around a date-time.
// A pair of new moons, once found, is kept in a cache, so that the search
// runs again only when a date-time leaves the lunation the pair covers.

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

// The window's cache: one per process, shared by every call below from start
// to exit, as the refresh relies on (its three calls for one date-time search
// at most once). Other users (the almanac) keep caches of their own.
new_moon_cache& process_new_moon_cache();

// Brings the process cache up to date for t.
void search_new_moons(TDateTime t);

TDateTime last_new_moon(TDateTime t);
TDateTime next_new_moon(TDateTime t);

// Days since the last new moon.
double moon_age(TDateTime t);

// Empties the process cache, as at program start; for tests and tools that
// start the window more than once in one process.
void reset_new_moon_cache();

}  // namespace tovalin
