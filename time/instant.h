#pragma once
// Instants and their shapes, each conversion written once.
//
// Time scales: UTC is taken equal to UT1 (they differ by under 0.9 s since
// 1972; see precise/time_scales.h), and Japan Standard Time is UTC+9 with no
// daylight saving, as the clock's model keeps it. TT (Terrestrial Time) is
// UT plus Delta T, by precise/delta_t.h's model, applied in one place: the
// constructor of `moment`.
//
// The shapes:
//   instant     std::chrono::sys_time in milliseconds since 1970-01-01 00:00
//               UTC: the shape to count and compare with.
//   TDateTime   the clock's day numbers: days from 1899-12-30 00:00 JST.
//   Julian date days from -4712-01-01 12:00, UT or TT, one double (about 40
//               microseconds of resolution in 1900 to 2100).
//   sys_days    civil dates as <chrono> keeps them (year_month_day, weekday).
//   moment      an instant with both its scales, UT and TT, carried together.
// Zoned readings of an instant are time/zone.h's.
//
// Failure style: conversions are total. Whatever is read from a double is
// rounded to the millisecond, NaN giving 0 and values beyond +-2^62 ms
// saturating (see ephemeris/datetime.h); nothing here throws or reports.

#include <chrono>
#include <cstdint>

#include "ephemeris/datetime.h"

namespace tovalin::time {

// Milliseconds since 1970-01-01 00:00 UTC (UT1): any 64-bit count; the
// clock's model covers 1900-03-01 to 2100-02-28 JST.
using instant = std::chrono::sys_time<std::chrono::milliseconds>;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Japan Standard Time minus UTC.
inline constexpr std::chrono::hours japan_offset{9};

// The instant of milliseconds since 1970-01-01 00:00 UTC, and back.
constexpr instant from_unix_ms(std::int64_t unix_ms) {
  return instant{std::chrono::milliseconds{unix_ms}};
}
constexpr std::int64_t to_unix_ms(instant t) {
  return t.time_since_epoch().count();
}

// The instant of a JST date-time of the clock (rounded to the millisecond),
// and the date-time of an instant, built as encode_date_time builds one.
instant from_japan_time(TDateTime japan_time);
TDateTime to_japan_time(instant t);

// The instant of a UT Julian date (days; 2451545.0 is 2000-01-01 12:00),
// rounded to the millisecond, and the UT Julian date of an instant.
instant from_jd_ut(double jd_ut);
double to_jd_ut(instant t);

// The JST date of an instant, and the instant of 00:00 JST of a date.
sys_days jst_date(instant t);
instant jst_midnight(sys_days date);

// A civil date of the clock's model (proleptic Gregorian) as <chrono>'s
// day count, and back.
constexpr sys_days to_sys_days(civil_date d) {
  return sys_days{std::chrono::year{d.year} / d.month / d.day};
}
civil_date to_civil_date(sys_days d);

// An instant on its two time scales. Built from UTC, it applies Delta T
// once; built from a TT Julian date, it keeps the UTC instant to the
// millisecond and its TT is that instant's, so that every reading of one
// moment agrees with every other bit for bit.
class moment {
 public:
  explicit moment(instant utc);
  static moment from_japan_time(TDateTime japan_time) {
    return moment{time::from_japan_time(japan_time)};
  }
  static moment from_jd_tt(double jd_tt);

  instant utc() const { return utc_; }
  std::int64_t unix_ms() const { return to_unix_ms(utc_); }
  TDateTime japan_time() const { return to_japan_time(utc_); }
  double jd_ut() const { return to_jd_ut(utc_); }
  // TT Julian date, days: jd_ut() plus Delta T (about 64 s in 2000).
  double jd_tt() const { return jd_tt_; }

 private:
  instant utc_;
  double jd_tt_;
};

}  // namespace tovalin::time
