#pragma once
// What the window's labels may look like, read back without the program's
// own formatting code, and the dates of the long runs built with the
// standard library's calendar.

#include <cstdint>
#include <string>
#include <string_view>

#include "ephemeris/datetime.h"

namespace tovalin::stress {

inline constexpr std::int64_t ms_per_second = 1000;
inline constexpr std::int64_t seconds_per_day = 86400;

// "-?\d+\.\d{3}" and its value.
bool parse_fixed_number(std::string_view text, double& value);
// "hh:nn:ss" with hh < 24, nn and ss < 60; seconds of the day.
bool parse_clock_time(std::string_view text, int& seconds_of_day);
// "yyyy-mm-dd hh:nn:ss", a real calendar date; seconds from 1970-01-01
// 00:00 of the same clock (the window's clock is Japan time throughout).
bool parse_date_time(std::string_view text, std::int64_t& local_seconds);
// "　<direction> [n.n]", the direction a principal one or
// "<principal> → n.n度 → <principal>"; the bracketed azimuth in degrees.
bool parse_bearing_text(std::string_view text, double& azimuth);

// "yyyy-mm-dd hh:nn:ss" of local milliseconds from 1970, built with the
// standard library's calendar rather than the program's date code.
std::string expected_date_time(std::int64_t local_ms);

// Local milliseconds from 1970 and the program's date-time for the same
// moment: days from 1899-12-30 as the platform builds one.
std::int64_t local_ms_of(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);
TDateTime date_time_of_local_ms(std::int64_t local_ms);

}  // namespace tovalin::stress
