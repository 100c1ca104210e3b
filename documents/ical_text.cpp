/*
 * Turns values into the text forms an iCalendar file needs. A text value goes through ical_escape
 * first and the finished "NAME:value" line through ical_line after that, since folding counts the
 * octets that escaping adds. ical_utc and uid_hash give plain ASCII that needs no escaping. No
 * function keeps state.
 */
#include "documents/ical_text.h"

#include <cstdint>
#include <cstdio>

namespace tovalin::documents {

std::string ical_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
      case ';':
      case ',':
        out += '\\';
        out += c;
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        // Controls other than HTAB (and DEL) are not TEXT; bytes of UTF-8
        // sequences are above 0x7f and pass.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) break;
        out += c;
    }
  }
  return out;
}

namespace {

constexpr std::size_t line_octets = 75;

bool continues_character(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

}  // namespace

std::string ical_line(std::string_view content) {
  std::string out;
  // The blank that opens a continuation counts towards its 75 octets, which is why later pieces
  // hold 74 octets of content.
  std::size_t limit = line_octets;  // the first line has no leading blank
  while (content.size() > limit) {
    std::size_t cut = limit;
    while (cut > 0 && continues_character(content[cut])) --cut;
    // If a three-octet character starts at octet 74, the cut at 75 falls inside it and moves back
    // to 74. Reaching 0 would remove nothing and loop for ever, hence the reset.
    if (cut == 0) cut = limit;  // not UTF-8: cut anywhere rather than never
    out.append(content.substr(0, cut));
    out += "\r\n ";
    content.remove_prefix(cut);
    limit = line_octets - 1;
  }
  out.append(content);
  out += "\r\n";
  return out;
}

std::string ical_utc(const almanac::zoned_instant& at) {
  const civil_date_time c = decode_date_time(at.local);
  // Seconds of the local reading from 1899-12-30 00:00, less the offset.
  const std::int64_t local_s = std::int64_t{days_from_civil(c.year, c.month, c.day)} * 86400 +
                               c.hour * 3600 + c.minute * 60 + c.second;
  const std::int64_t utc_s = local_s - at.utc_offset_s;
  // Rounds down, not towards zero, so that instants before the epoch work: -1 gives day -1 and
  // second 86399, that is 23:59:59 of the day before.
  const std::int64_t day = utc_s >= 0 ? utc_s / 86400 : -((-utc_s + 86399) / 86400);
  const std::int64_t second = utc_s - day * 86400;
  const civil_date d = civil_from_days(static_cast<std::int32_t>(day));
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", d.year, d.month, d.day,
                static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                static_cast<int>(second % 60));
  return text;
}

std::string uid_hash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : bytes) {
    // Through unsigned char, so that bytes above 0x7f hash alike whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace tovalin::documents
