#pragma once
// The time argument of the models and the two splits of a local date-time.
// The local clock is Japan Standard Time (UTC+9); the offset is built into the
// constants here and in the sidereal time.

#include <cstdint>

#include "ephemeris/datetime.h"

namespace tovalin {

// The date-time truncated toward zero to a signed 32-bit day count. NaN gives
// 0 and values beyond the 32-bit range saturate.
std::int32_t day_number(TDateTime t);

// The date-time minus its day number: [0, 1) for t >= 0, negative for t < 0.
double time_of_day(TDateTime t);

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
