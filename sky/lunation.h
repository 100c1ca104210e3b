#pragma once
// The moon's phase number and age, and the new moons around a date-time.
// The last pair of new moons found is kept process-wide, so that the search
// runs again only when a date-time leaves the lunation it covers.

#include "ephemeris/datetime.h"

namespace tovalin {

// Elongation of the moon from the sun scaled to [0, 28): 0 new, 14 full.
double moon_phase(TDateTime t);

// Brings the cache up to date for t: afterwards the cached last new moon is
// at or before t, within one second after the new moon, and the cached next
// new moon within one second before the following new moon.
void search_new_moons(TDateTime t);

TDateTime last_new_moon(TDateTime t);
TDateTime next_new_moon(TDateTime t);

// Days since the last new moon.
double moon_age(TDateTime t);

// Empties the cache, as at program start; for tests.
void reset_new_moon_cache();

}  // namespace tovalin
