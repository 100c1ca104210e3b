#pragma once
// Julian dates on the two time scales of the precise ephemeris, and their
// link to civil time.
//
// Time bases: a Julian date in TT (Terrestrial Time, the uniform scale of
// the ephemerides) or in UT (UT1, the scale of the Earth's rotation). UTC,
// and so Japan Standard Time (UTC+9), is taken equal to UT1: they differ by
// less than 0.9 s since 1972, and before 1972 civil time followed UT to about
// that. A Julian date is one double: about 40 microseconds of resolution in
// the years 1900 to 2100.

#include <cstdint>

namespace tovalin::precise {

// Julian date of 2000-01-01 12:00 (J2000.0) and of 1970-01-01 00:00.
inline constexpr double j2000 = 2451545.0;
inline constexpr double unix_epoch_jd = 2440587.5;
inline constexpr double seconds_per_day = 86400.0;

// TT minus UT, seconds, for an instant given as a UT Julian date (see
// delta_t.h for the model).
double delta_t_seconds(double jd_ut);

// TT Julian date of a UT one: jd_ut + delta T.
double tt_from_ut(double jd_ut);

// UT Julian date of a TT one: the inverse of tt_from_ut to within a
// microsecond (delta T changes by under a millisecond a day).
double ut_from_tt(double jd_tt);

// Julian date of 00:00 of a proleptic Gregorian date (years -4799 on); the
// scale is the caller's.
double julian_date(int year, int month, int day);

// UT Julian date of milliseconds since 1970-01-01 00:00 UTC, and back
// (rounded to the nearest millisecond).
double jd_from_unix_ms(std::int64_t unix_ms);
std::int64_t unix_ms_from_jd(double jd_ut);

}  // namespace tovalin::precise
