#pragma once
// Texts of the window's number and date-time labels.

#include <string>
#include <string_view>

#include "ephemeris/datetime.h"
#include "text/number_text.h"

namespace tovalin {

// Fixed-point text of value rounded to whichever is coarser, `precision`
// significant digits or `digits` decimals; exact binary ties round away from
// zero. Exactly `digits` decimals with the locale's decimal separator, at
// least one digit before it, no grouping, a minus sign only when the written
// value is not zero. NaN, +inf and -inf give "NAN", "INF" and "-INF". A value
// with more than `precision` integer digits is written in scientific
// notation. precision is taken in [1, 18], digits in [0, 18].
std::string locale_fixed(double value, int precision, int digits);

// The same with the decimal separator given, whatever the locale: "." for
// text read by programs.
std::string locale_fixed(double value, int precision, int digits, std::string_view point);

// "yyyy-mm-dd hh:nn:ss" of a date-time taken to the whole millisecond
// (milliseconds then dropped, not rounded).
std::string format_date_time(TDateTime t);

// "hh:nn:ss" of the time of day of a date-time taken to the whole
// millisecond; a value below 1 is a fraction of a day as a clock time.
std::string format_clock_time(TDateTime t);

}  // namespace tovalin
