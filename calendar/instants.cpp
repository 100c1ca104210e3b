/*
 * Converts between UTC millisecond instants and Julian dates, the TT forms going through UT, and
 * between instants and Japanese civil dates.
 */
#include "calendar/instants.h"

#include <cmath>

#include "precise/time_scales.h"

namespace tovalin::calendar {

instant instant_of_jd_ut(double jd_ut) {
  return instant{std::chrono::milliseconds{precise::unix_ms_from_jd(jd_ut)}};
}

double jd_ut_of(instant t) {
  return precise::jd_from_unix_ms(t.time_since_epoch().count());
}

instant instant_of_jd_tt(double jd_tt) {
  return instant_of_jd_ut(precise::ut_from_tt(jd_tt));
}

double jd_tt_of(instant t) {
  return precise::tt_from_ut(jd_ut_of(t));
}

sys_days jst_date(instant t) {
  // floor rounds toward the earlier day before 1970 too, where a plain cast would round toward
  // zero.
  return std::chrono::floor<std::chrono::days>(t + japan_offset);
}

instant jst_midnight(sys_days date) {
  return instant{date} - japan_offset;
}

}  // namespace tovalin::calendar
