#pragma once
// Time zones of the system's tz database (IANA names such as Asia/Tokyo or
// Europe/London), the local civil days they cut, and instants read on their
// wall clocks. The model's clock stays Japan Standard Time: every instant
// here is kept both as the model's date-time and as the zone's reading.
//
// Failure style: as time/instant.h, conversions are total; the one failure,
// a zone name the database does not hold, throws unknown_zone.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/datetime.h"
#include "time/instant.h"

namespace date {
class time_zone;
}

namespace tovalin::time {

// The zone used when neither the command line nor the sites file names one:
// the window's clock.
inline constexpr const char* default_zone_name = "Asia/Tokyo";

// Which pass through a wall-clock reading an instant is. Where the clocks go
// back, the readings of the repeated span (an hour, in most zones) occur twice
// in one day: the first pass before the change, the second after it.
enum class clock_pass { only, first, second };

// An instant read on a zone's wall clock, with the model's date-time.
struct zoned_instant {
  // Days from 1899-12-30 00:00 Japan Standard Time: the model's date-time,
  // as the searches of sky/ take and return it.
  TDateTime clock = 0;
  // The same instant on the zone's wall clock: days from 1899-12-30 00:00
  // local time, so that format_clock_time gives "hh:nn:ss" local. For a zone
  // at UTC+9 (Asia/Tokyo since 1952) exactly `clock`.
  TDateTime local = 0;
  // Seconds east of UTC in force at the instant: 32400 in Tokyo, 3600 in
  // London in summer, -18000 in New York in winter. Whole minutes in every
  // zone since 1972; a few zones had offsets in seconds before.
  std::int32_t utc_offset_s = 0;
  clock_pass pass = clock_pass::only;
};

// One civil day of a zone, from its first instant to the next day's.
struct local_day {
  civil_date date{};
  // The first instant of the date: local 00:00, or the end of the gap when
  // the clocks skip midnight.
  zoned_instant start;
  // Milliseconds to the next date's first instant: 86400000 on most days,
  // 82800000 and 90000000 where the clocks go forward and back an hour, 0 for
  // a date the zone skipped (Pacific/Apia, 2011-12-30).
  std::int64_t length_ms = 0;
  // Local 12:00, the reference instant of the moon's age and illumination:
  // its first pass when the clocks repeat it, the first instant after the gap
  // when they skip it.
  zoned_instant noon;
};

// A zone name the tz database does not hold. what(): "unknown time zone
// NAME (nearest: A, B, C)"; for a name longer than any zone name, its first
// 40 bytes and "… (longer than any time zone name)".
class unknown_zone : public std::runtime_error {
 public:
  unknown_zone(std::string name, std::vector<std::string> nearest);
  const std::string& name() const { return name_; }
  const std::vector<std::string>& nearest() const { return nearest_; }

 private:
  std::string name_;
  std::vector<std::string> nearest_;
};

// A zone of the tz database. Copies are cheap; the database's data live for
// the process.
class time_zone {
 public:
  // The zone of that exact name, as is_zone_name accepts it; throws
  // unknown_zone, with the three nearest names, for any other.
  explicit time_zone(std::string_view name);

  const std::string& name() const { return name_; }

  // The local civil day of a date (proleptic Gregorian, years 1 to 9999).
  local_day day(civil_date date) const;

  // An instant of the model's clock read on this zone's clock.
  zoned_instant at(TDateTime clock) const;
  zoned_instant at(const moment& m) const { return at(m.japan_time()); }

  // The zone's abbreviation at an instant of the model's clock ("JST",
  // "BST", "GMT"; a numeric one such as "+14" where the database has no
  // letters).
  std::string abbreviation(TDateTime clock) const;

 private:
  const date::time_zone* zone_;
  std::string name_;
};

// The names accepted are those the tz database lists in its own index
// (tzdata.zi, as Debian's tzdata ships it): its canonical zones (Asia/Tokyo)
// and its links (Japan, US/Eastern, Etc/UTC), the placeholder Factory left
// out. The zoneinfo folder's other files are the system's, not the
// database's, and are refused: localtime (the machine's own zone, which
// would change with the machine), posixrules, posix/... and right/... (the
// same zones again, right/ counting leap seconds), and anything else put
// there. Without tzdata.zi, the folder's names starting with a capital.

// Canonical zone names nearest to `name`, best first, at most `count`:
// compared without regard to ASCII case, blanks taken as underscores, by edit
// distance to the whole name or to its last part ("tokyo" finds Asia/Tokyo).
// None for a name longer than longest_zone_name(), without a search: the
// search costs the name's length times every zone's, and stays under about a
// millisecond within that bound.
std::vector<std::string> nearest_zone_names(std::string_view name, std::size_t count = 3);

// Whether the tz database lists a zone (or a link) of exactly that name: what
// time_zone accepts, without its search for the nearest names.
bool is_zone_name(std::string_view name);

// Bytes of the longest name is_zone_name accepts (32 in tzdata 2025b); 0
// when there is no database.
std::size_t longest_zone_name();

// Every name is_zone_name accepts, sorted. Empty when there is no database.
std::vector<std::string> zone_names();

// Milliseconds since 1970-01-01 00:00 UTC of the instant, rounded to the
// millisecond: for UTC times in calendars.
std::int64_t unix_ms_of(const zoned_instant& instant);

// The local date of the instant's wall-clock reading (taken to the
// millisecond, as format_clock_time takes it).
civil_date local_date(const zoned_instant& instant);

// The instant on its two time scales (TT by the one Delta T of moment).
moment moment_of(const zoned_instant& instant);

}  // namespace tovalin::time
