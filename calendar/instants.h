#pragma once
// The calendar's instants and dates, time/'s (time/instant.h): instants in
// UTC milliseconds, dates the civil dates of Japan Standard Time; a quantity
// is "on" the JST date of its instant. And the span the calendar computes.

#include <chrono>

#include "time/instant.h"

namespace tovalin::calendar {

using std::chrono::sys_days;
using std::chrono::year_month_day;
using time::instant;
using time::japan_offset;
using time::jst_date;
using time::jst_midnight;

// The first and the last date the calendar computes: the clock model's
// range, 1900-03-01 to 2100-02-28.
inline constexpr year_month_day first_date{std::chrono::year{1900}, std::chrono::March,
                                           std::chrono::day{1}};
inline constexpr year_month_day last_date{std::chrono::year{2100}, std::chrono::February,
                                          std::chrono::day{28}};

}  // namespace tovalin::calendar
