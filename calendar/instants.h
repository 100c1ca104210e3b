#pragma once
// Instants and dates of the calendar.
//
// An instant is a std::chrono::sys_time in milliseconds: UTC, taken equal
// to UT1 (see precise/time_scales.h). Dates are the civil dates of Japan
// Standard Time (UTC+9, no daylight saving), as std::chrono::sys_days or
// year_month_day; a quantity is "on" the JST date of its instant.

#include <chrono>

namespace tovalin::calendar {

using instant = std::chrono::sys_time<std::chrono::milliseconds>;
using std::chrono::sys_days;
using std::chrono::year_month_day;

inline constexpr std::chrono::hours japan_offset{9};

// The instant of a UT Julian date, and back; and of a TT Julian date (by the
// Delta T model), and back.
instant instant_of_jd_ut(double jd_ut);
double jd_ut_of(instant t);
instant instant_of_jd_tt(double jd_tt);
double jd_tt_of(instant t);

// The JST date of an instant, and the instant of 00:00 JST of a date.
sys_days jst_date(instant t);
instant jst_midnight(sys_days date);

// The first and the last date the calendar computes: the clock model's
// range, 1900-03-01 to 2100-02-28.
inline constexpr year_month_day first_date{std::chrono::year{1900}, std::chrono::March,
                                           std::chrono::day{1}};
inline constexpr year_month_day last_date{std::chrono::year{2100}, std::chrono::February,
                                          std::chrono::day{28}};

}  // namespace tovalin::calendar
