#pragma once
// The window's clock: Japan Standard Time, whatever the machine's time zone.

#include <cstdint>

#include "ephemeris/datetime.h"

namespace tovalin {

constexpr std::int64_t japan_offset_ms = 9 * 3600000LL;  // UTC+9, no daylight saving

// The Japan-time date-time of an instant given in milliseconds since
// 1970-01-01 00:00 UTC, built as encode_date_time builds one.
TDateTime japan_time_from_unix_ms(std::int64_t unix_ms);

// Japan Standard Time now, to the millisecond, from the system's UTC clock.
TDateTime japan_clock_now();

}  // namespace tovalin
