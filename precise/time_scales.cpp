#include "precise/time_scales.h"

#include <cmath>

#include "precise/delta_t.h"

namespace tovalin::precise {

double delta_t_seconds(double jd_ut) {
  return delta_t_at_year(decimal_year(jd_ut));
}

double tt_from_ut(double jd_ut) {
  return jd_ut + delta_t_seconds(jd_ut) / seconds_per_day;
}

double ut_from_tt(double jd_tt) {
  // Two fixed-point steps: delta T changes by under 3 ms a day, so the
  // second step moves the result by well under a microsecond.
  double jd_ut = jd_tt - delta_t_seconds(jd_tt) / seconds_per_day;
  jd_ut = jd_tt - delta_t_seconds(jd_ut) / seconds_per_day;
  return jd_ut;
}

double julian_date(int year, int month, int day) {
  // Days from 1 March of year 0 of the proleptic Gregorian calendar, after
  // Hinnant's days_from_civil; 1721119.5 is the Julian date of that origin.
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;                                             // [0, 399]
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                     // [0, 146096]
  return 1721119.5 + (static_cast<double>(era) * 146097 + doe);
}

double jd_from_unix_ms(std::int64_t unix_ms) {
  return unix_epoch_jd + static_cast<double>(unix_ms) / (seconds_per_day * 1000);
}

std::int64_t unix_ms_from_jd(double jd_ut) {
  return std::llround((jd_ut - unix_epoch_jd) * seconds_per_day * 1000);
}

}  // namespace tovalin::precise
