#pragma once
// The pieces of an iCalendar (RFC 5545) file: text values, content lines
// folded at 75 octets, UTC date-times.

#include <string>
#include <string_view>

#include "almanac/zone.h"

namespace tovalin::documents {

// A TEXT value (RFC 5545, 3.3.11): backslash, semicolon and comma escaped
// with a backslash, a line break written \n; carriage returns and the other
// control characters, which TEXT may not hold, dropped.
std::string ical_escape(std::string_view text);

// One content line ("NAME:value", UTF-8) as it is written: CRLF-terminated
// and folded (3.1) so that no line exceeds 75 octets without its CRLF, each
// continuation starting with one blank; a UTF-8 character is never split.
std::string ical_line(std::string_view content);

// "YYYYMMDDThhmmssZ": the UTC instant whose local reading, truncated to
// the second, is the one clock_text and iso_8601 write, so that the three
// agree to the second.
std::string ical_utc(const almanac::zoned_instant& at);

// 16 lower-case hex digits of the bytes' 64-bit FNV-1a hash (a fixed,
// portable hash, unlike std::hash): the site's part of stable UIDs.
std::string uid_hash(std::string_view bytes);

}  // namespace tovalin::documents
