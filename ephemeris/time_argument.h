#pragma once
// The time argument of the models and the range of dates it holds for.
// The local clock is Japan Standard Time (UTC+9); the offset is built into the
// constants here and in the sidereal time.

#include "ephemeris/datetime.h"

namespace tovalin {

// Julian years of 365.25 days from J2000.0 on the dynamical time scale, for a
// local date-time; negative before local 2000-01-01 20:58:55.
double time_argument(TDateTime t);

// Obliquity of the ecliptic in degrees.
double obliquity(TDateTime t);

// The local dates for which the time argument's day count (every fourth year
// a leap year) agrees with the calendar and its clock correction holds:
// outside them T drifts a day for every skipped century leap day.
inline constexpr civil_date model_first_date{1900, 3, 1};
inline constexpr civil_date model_last_date{2100, 2, 28};

// True for a date-time on one of those dates.
bool in_model_range(TDateTime t);

}  // namespace tovalin
