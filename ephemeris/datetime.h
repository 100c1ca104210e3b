#pragma once
// Local date-times as the clock keeps them: days from 1899-12-30 00:00
// Japan Standard Time, the fraction being the time of day.

#include <cstdint>

namespace tovalin {

using TDateTime = double;

constexpr double ms_per_day = 86400000.0;

struct civil_date {
  int year;   // proleptic Gregorian
  int month;  // 1..12
  int day;    // 1..31

  friend bool operator==(const civil_date&, const civil_date&) = default;
};

struct civil_date_time {
  int year;
  int month;
  int day;
  int hour;         // 0..23
  int minute;       // 0..59
  int second;       // 0..59
  int millisecond;  // 0..999
};

// The date-time truncated toward zero to a signed 32-bit day count. NaN gives
// 0 and values beyond the 32-bit range saturate.
std::int32_t day_number(TDateTime t);

// The date-time minus its day number: [0, 1) for t >= 0, negative for t < 0.
double time_of_day(TDateTime t);

// Days from 1899-12-30 to the given proleptic Gregorian date (negative before).
std::int32_t days_from_civil(int year, int month, int day);

// Proleptic Gregorian date of a day count from 1899-12-30.
civil_date civil_from_days(std::int32_t days);

// Fraction of a day for a time of day, one division: ms of the day / 86400000.0.
double encode_time(int hour, int minute, int second, int millisecond);

// A date-time as the platform builds one: the day count as a double plus
// encode_time(...), one addition. Valid for dates from 1899-12-30 on.
TDateTime encode_date_time(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int millisecond = 0);

// Whole milliseconds from 1899-12-30 00:00: value * 86400000 rounded to
// nearest, ties to even. Saturates for values outside +-2^62 ms; NaN gives 0.
std::int64_t to_milliseconds(TDateTime t);

// The clock's offset from UTC: nine hours, no daylight saving.
constexpr std::int64_t japan_offset_ms = 9 * 3600000LL;

// The Japan-time date-time of an instant given in milliseconds since
// 1970-01-01 00:00 UTC, built as encode_date_time builds one.
TDateTime japan_time_from_unix_ms(std::int64_t unix_ms);

// The inverse: milliseconds since 1970-01-01 00:00 UTC of a Japan-time
// date-time, rounded to the millisecond (see to_milliseconds).
std::int64_t unix_ms_from_japan_time(TDateTime t);

// Splits a date-time into its calendar fields after rounding it to the
// millisecond; the inverse of encode_date_time for every value it builds.
civil_date_time decode_date_time(TDateTime t);

}  // namespace tovalin
