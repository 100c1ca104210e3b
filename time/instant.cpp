/*
 * Converts between the shapes of an instant by way of whole Unix milliseconds, so readings of the
 * same instant start from the same count.
 */
#include "time/instant.h"

#include "precise/time_scales.h"

namespace tovalin::time {

instant from_japan_time(TDateTime japan_time) {
  return from_unix_ms(unix_ms_from_japan_time(japan_time));
}

TDateTime to_japan_time(instant t) {
  return japan_time_from_unix_ms(to_unix_ms(t));
}

instant from_jd_ut(double jd_ut) {
  return from_unix_ms(precise::unix_ms_from_jd(jd_ut));
}

double to_jd_ut(instant t) {
  return precise::jd_from_unix_ms(to_unix_ms(t));
}

sys_days jst_date(instant t) {
  // floor, not a cast that truncates toward zero: 1 ms before 1970-01-01 00:00 JST must fall on
  // 1969-12-31.
  return std::chrono::floor<std::chrono::days>(t + japan_offset);
}

instant jst_midnight(sys_days date) {
  return instant{date} - japan_offset;
}

civil_date to_civil_date(sys_days d) {
  const year_month_day ymd{d};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

moment::moment(instant utc) : utc_(utc), jd_tt_(precise::tt_from_ut(to_jd_ut(utc))) {}

moment moment::from_jd_tt(double jd_tt) {
  // The constructor derives TT again from the rounded instant, so jd_tt() can differ slightly from
  // the argument.
  return moment{from_jd_ut(precise::ut_from_tt(jd_tt))};
}

}  // namespace tovalin::time
