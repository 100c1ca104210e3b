#pragma once
// Texts of the window's date-time labels (its numbers: locale_fixed in
// text/number_text.h).

#include <string>
#include <string_view>

#include "ephemeris/datetime.h"

namespace tovalin {

// "yyyy-mm-dd hh:nn:ss" of a date-time taken to the whole millisecond
// (milliseconds then dropped, not rounded).
std::string format_date_time(TDateTime t);

// "hh:nn:ss" of the time of day of a date-time taken to the whole
// millisecond; a value below 1 is a fraction of a day as a clock time.
std::string format_clock_time(TDateTime t);

}  // namespace tovalin
