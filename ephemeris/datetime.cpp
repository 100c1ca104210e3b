/*
 * Converts between a day count held as a double, whose day 0 is 1899-12-30, and calendar fields,
 * clock fields and Unix milliseconds. Encoding adds a whole day number to a fraction of a day.
 * Decoding and the Unix conversion first round to whole milliseconds, then work in integers. The
 * functions keep no state, and out-of-range day counts are clamped instead of overflowing a cast.
 */
#include "ephemeris/datetime.h"

#include <cmath>

namespace tovalin {

namespace {

// 1899-12-30 counted from 1970-01-01 in the civil-day algorithm's scale.
constexpr std::int64_t epoch_shift = -25569;

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_unix_epoch(std::int64_t y, unsigned m, unsigned d) {
  // Years run from March, so a leap day comes last and the month formula needs no leap case.
  y -= m <= 2;
  // Subtracting 399 turns truncating division into floor division for negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);             // [0, 399]
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::int32_t day_number(TDateTime t) {
  // Casting a NaN or an out-of-range double to an integer is undefined, so these cases return
  // first.
  if (std::isnan(t)) return 0;
  if (t >= 2147483648.0) return INT32_MAX;
  if (t <= -2147483649.0) return INT32_MIN;
  return static_cast<std::int32_t>(t);
}

// Negative for a negative t with a fraction, since day_number truncates toward zero: -1.25 gives
// -0.25.
double time_of_day(TDateTime t) {
  return t - day_number(t);
}

std::int32_t days_from_civil(int year, int month, int day) {
  return static_cast<std::int32_t>(
      days_from_unix_epoch(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
      epoch_shift);
}

civil_date civil_from_days(std::int32_t days) {
  const std::int64_t z = static_cast<std::int64_t>(days) + epoch_shift + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);                // [0, 146096]
  // The corrections remove the leap days before dividing by 365. For day 0, doe is 109511 and yoe
  // 299, which leads to 1899-12-30.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
  const unsigned mp = (5 * doy + 2) / 153;                                     // [0, 11]
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;                             // [1, 31]
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;                                // [1, 12]
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

double encode_time(int hour, int minute, int second, int millisecond) {
  // Widened before multiplying, so large hours cannot overflow int; fields are not range-checked.
  const std::int64_t ms =
      ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<double>(ms) / ms_per_day;
}

TDateTime encode_date_time(int year, int month, int day, int hour, int minute, int second,
                           int millisecond) {
  return static_cast<double>(days_from_civil(year, month, day)) +
         encode_time(hour, minute, second, millisecond);
}

std::int64_t to_milliseconds(TDateTime t) {
  // The clamp leaves room for the epoch subtraction in unix_ms_from_japan_time.
  constexpr double limit = 4611686018427387904.0;  // 2^62
  const double ms = std::nearbyint(t * ms_per_day);
  if (std::isnan(ms)) return 0;
  if (ms >= limit) return static_cast<std::int64_t>(limit);
  if (ms <= -limit) return -static_cast<std::int64_t>(limit);
  return static_cast<std::int64_t>(ms);
}

namespace {

constexpr std::int64_t unix_epoch_day = 25569;  // 1970-01-01 counted from 1899-12-30
constexpr std::int64_t day_ms = 86400000;

}  // namespace

TDateTime japan_time_from_unix_ms(std::int64_t unix_ms) {
  const std::int64_t local_ms = unix_ms + japan_offset_ms;
  std::int64_t days = local_ms / day_ms;
  std::int64_t ms_of_day = local_ms % day_ms;
  // One millisecond before local 1970-01-01 becomes day -1 with 86399999 ms.
  if (ms_of_day < 0) {
    ms_of_day += day_ms;
    --days;
  }
  return static_cast<double>(unix_epoch_day + days) + static_cast<double>(ms_of_day) / ms_per_day;
}

std::int64_t unix_ms_from_japan_time(TDateTime t) {
  return to_milliseconds(t) - unix_epoch_day * day_ms - japan_offset_ms;
}

civil_date_time decode_date_time(TDateTime t) {
  // Rounding before the split lets 23:59:59.9996 carry into the next day instead of showing 60
  // seconds.
  const std::int64_t ms = to_milliseconds(t);
  // Floor division keeps the time of day in [0, 1 day) for any sign.
  std::int64_t days = ms / day_ms;
  std::int64_t ms_of_day = ms % day_ms;
  if (ms_of_day < 0) {
    ms_of_day += day_ms;
    --days;
  }
  constexpr std::int64_t max_days = 2147483647;
  // The clamped millisecond count can still exceed 32-bit days; only the date saturates, not the
  // time of day.
  if (days > max_days) days = max_days;
  if (days < -max_days) days = -max_days;
  const civil_date date = civil_from_days(static_cast<std::int32_t>(days));
  const int of_day = static_cast<int>(ms_of_day);
  return {date.year,           date.month,         date.day,     of_day / 3600000,
          of_day / 60000 % 60, of_day / 1000 % 60, of_day % 1000};
}

}  // namespace tovalin
