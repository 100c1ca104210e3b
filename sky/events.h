#pragma once
// Rise, set and twilight within one local day.

#include "ephemeris/astro.h"

namespace tovalin {

// The moment in the local day of the body's date-time at which its altitude
// crosses the altitude that target gives, upward when rising, else downward.
// The day is sampled every half hour from midnight up to 23:59:59, then the
// first bracketing half hour is halved down to one second.
// Returns a date-time within one second of the crossing, midnight or a sample
// time that hits the target exactly, or 0 when the day holds no such
// crossing. The body is moved during the call and put back before it returns.
TDateTime find_crossing(astro& body, double latitude, double longitude, bool rising,
                        target_altitude target);

TDateTime dawn_time(astro& body, double latitude, double longitude);
TDateTime rise_time(astro& body, double latitude, double longitude);
TDateTime set_time(astro& body, double latitude, double longitude);
TDateTime dusk_time(astro& body, double latitude, double longitude);

}  // namespace tovalin
