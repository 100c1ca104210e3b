#pragma once
// The zones, their days and zoned instants are time/'s (time/zone.h); the
// almanac and the floors above name them as its own.

#include <string>

#include "text/date_text.h"
#include "time/zone.h"

namespace tovalin::almanac {

using time::clock_pass;
using time::default_zone_name;
using time::is_zone_name;
using time::local_date;
using time::local_day;
using time::longest_zone_name;
using time::moment_of;
using time::nearest_zone_names;
using time::time_zone;
using time::unix_ms_of;
using time::unknown_zone;
using time::zone_names;
using time::zoned_instant;
using tovalin::utc_offset_text;

// "YYYY-MM-DDThh:nn:ss+09:00" (ISO 8601 / RFC 3339), the local reading
// truncated to the second as format_clock_time truncates it, and the offset.
std::string iso_8601(const zoned_instant& instant);

}  // namespace tovalin::almanac
