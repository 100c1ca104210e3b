/*
 * Decodes the instant's local reading into calendar fields and formats them with its offset.
 */
#include "almanac/zone.h"

#include "text/date_text.h"

namespace tovalin::almanac {

std::string iso_8601(const zoned_instant& instant) {
  return tovalin::iso_8601(decode_date_time(instant.local), instant.utc_offset_s);
}

}  // namespace tovalin::almanac
