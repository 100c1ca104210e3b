#pragma once
// Rise, set, twilight and transit within one local day.
//
// A day without the event is an empty std::optional on this floor, except at
// the window's own entry points below (find_crossing with a target_altitude,
// dawn_time, rise_time, set_time, dusk_time), whose contract is the date-time
// 0 that the window's panel shows as "00:00:00".

#include <optional>

#include "ephemeris/astro.h"
#include "sky/crossing.h"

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

// The window's four events: find_crossing upward or downward through the
// body's twilight or horizon altitude; 0 when the day has none.
TDateTime dawn_time(astro& body, double latitude, double longitude);
TDateTime rise_time(astro& body, double latitude, double longitude);
TDateTime set_time(astro& body, double latitude, double longitude);
TDateTime dusk_time(astro& body, double latitude, double longitude);

// What a search watches cross zero, beyond the window's two targets.
enum class crossing_target {
  horizon,       // altitude minus horizon_altitude: rise and set
  twilight,      // altitude minus twilight_altitude: the window's dawn and dusk
  civil,         // altitude minus (civil_depression + parallax)
  nautical,      // altitude minus (nautical_depression + parallax)
  astronomical,  // altitude minus (astronomical_depression + parallax)
  meridian,      // the hour angle: rising through 0 at the upper transit
};

// The difference D of a search for a body at its date-time: the altitude
// minus the target altitude, the altitude computed first (degrees), or the
// hour angle for the meridian (degrees, (-180, 180]). The parallax turns the
// geocentric altitude into the altitude seen from the site.
double crossing_difference(crossing_target target, const astro& body, double latitude,
                           double longitude);

// The target altitude alone, degrees, of a body at its date-time; not for
// the meridian.
double target_altitude_of(crossing_target target, const astro& body);

// find_crossing for any target over any day of samples (a local day of
// another time zone, or day_scan::japan_day_of for the window's day, where
// it gives the very doubles of the entry points above): the body is moved to
// each instant and put back. None when the day holds no such crossing.
std::optional<TDateTime> find_crossing(astro& body, double latitude, double longitude, bool rising,
                                       crossing_target target, const day_scan& day);

}  // namespace tovalin
