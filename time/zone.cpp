#include "time/zone.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>

namespace tovalin::time {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::int32_t japan_offset_s = 9 * 3600;

date::local_seconds local_midnight(civil_date d) {
  const date::year_month_day ymd{date::year{d.year}, date::month{static_cast<unsigned>(d.month)},
                                 date::day{static_cast<unsigned>(d.day)}};
  return date::local_seconds{date::local_days{ymd}.time_since_epoch()};
}

// The first instant whose wall-clock reading is `reading` or later: the
// reading itself (its first pass when it occurs twice), or the end of the gap
// that skips it.
date::sys_seconds first_instant_at(const date::time_zone& zone, date::local_seconds reading) {
  const date::local_info info = zone.get_info(reading);
  if (info.result == date::local_info::nonexistent) return info.first.end;
  return date::sys_seconds{reading.time_since_epoch()} - info.first.offset;
}

}  // namespace

namespace {

// A NUL byte as the terminal's escaping shows it (text/terminal_text.h):
// raw, it would end the message where a C string ends, and
// "Asia/Tokyo<NUL>../x" would read as the valid "Asia/Tokyo". The other
// controls are escaped where the message is shown.
std::string without_nul(std::string_view name) {
  std::string out;
  for (const char c : name) out += c == '\0' ? std::string("\\x00") : std::string(1, c);
  return out;
}

// The name as a message shows it: whole, or its first 40 bytes (whole
// characters) when longer than any zone name.
std::string shown_name(const std::string& name) {
  constexpr std::size_t shown_bytes = 40;
  if (name.size() <= std::max(longest_zone_name(), shown_bytes)) return without_nul(name);
  std::size_t end = shown_bytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return without_nul(name.substr(0, end)) + "…";
}

}  // namespace

unknown_zone::unknown_zone(std::string name, std::vector<std::string> nearest)
    : std::runtime_error([&] {
        std::string text = "unknown time zone " + shown_name(name);
        if (name.size() > longest_zone_name()) return text + " (longer than any time zone name)";
        if (nearest.empty()) return text;
        text += " (nearest:";
        const char* separator = " ";
        for (const std::string& n : nearest) {
          text += separator + n;
          separator = ", ";
        }
        return text + ")";
      }()),
      name_(std::move(name)),
      nearest_(std::move(nearest)) {}

time_zone::time_zone(std::string_view name) : zone_(nullptr), name_(name) {
  if (!is_zone_name(name)) throw unknown_zone(name_, nearest_zone_names(name));
  try {
    zone_ = date::locate_zone(name);
  } catch (const std::exception&) {
    throw unknown_zone(name_, {});  // listed, but without its file
  }
}

local_day time_zone::day(civil_date date) const {
  const date::local_seconds midnight = local_midnight(date);
  const date::sys_seconds first = first_instant_at(*zone_, midnight);
  const date::sys_seconds next = first_instant_at(*zone_, midnight + date::days{1});
  const date::sys_seconds noon = first_instant_at(*zone_, midnight + std::chrono::hours{12});
  auto reading = [this](date::sys_seconds s) {
    return at(to_japan_time(std::chrono::time_point_cast<milliseconds>(s)));
  };
  local_day day;
  day.date = date;
  day.start = reading(first);
  day.length_ms = std::chrono::duration_cast<milliseconds>(next - first).count();
  day.noon = reading(noon);
  return day;
}

zoned_instant time_zone::at(TDateTime clock) const {
  const instant t = from_japan_time(clock);
  const date::sys_info info = zone_->get_info(t);
  zoned_instant out;
  out.clock = clock;
  out.utc_offset_s = static_cast<std::int32_t>(info.offset.count());
  // Adding 0.0 in a zone at UTC+9 keeps the model's date-time bit for bit.
  out.local = clock + static_cast<double>(out.utc_offset_s - japan_offset_s) / 86400.0;
  const date::local_seconds reading{std::chrono::floor<seconds>(t).time_since_epoch() +
                                    info.offset};
  const date::local_info read_back = zone_->get_info(reading);
  if (read_back.result == date::local_info::ambiguous) {
    out.pass = info.offset == read_back.first.offset ? clock_pass::first : clock_pass::second;
  }
  return out;
}

std::string time_zone::abbreviation(TDateTime clock) const {
  const instant t = from_japan_time(clock);
  return zone_->get_info(t).abbrev;
}

std::int64_t unix_ms_of(const zoned_instant& instant) {
  return to_unix_ms(from_japan_time(instant.clock));
}

moment moment_of(const zoned_instant& instant) {
  return moment::from_japan_time(instant.clock);
}

civil_date local_date(const zoned_instant& instant) {
  const civil_date_time c = decode_date_time(instant.local);
  return {c.year, c.month, c.day};
}

}  // namespace tovalin::time
