#include "ephemeris/time_argument.h"

#include <cmath>

namespace tovalin {

std::int32_t day_number(TDateTime t) {
  if (std::isnan(t)) return 0;
  if (t >= 2147483648.0) return INT32_MAX;
  if (t <= -2147483649.0) return INT32_MIN;
  return static_cast<std::int32_t>(t);
}

double time_of_day(TDateTime t) {
  return t - day_number(t);
}

double time_argument(TDateTime t) {
  // The date comes from the truncated day number, never from a value rounded
  // to the millisecond: a search step landing microseconds before midnight
  // must stay on its own day.
  const civil_date date = civil_from_days(day_number(t));
  int y = date.year;
  int m = date.month;
  if (m <= 2) {  // January and February count as months 13 and 14
    y -= 1;
    m += 12;
  }
  const int yo = y - 2000;  // signed: negative before 2000
  // Days from 2000-01-01 12:00 UT at local midnight; 33.875 = 33.5 days + 9 h.
  const double K = std::floor(3 * (m + 1) * 0.2) + (365 * yo + 30 * m + date.day - 33.875) +
                   std::floor(yo * 0.25);
  const double delta_t = 57 + 0.8 * (date.year - 1990);  // seconds, from the unshifted year
  return (time_of_day(t) + K + delta_t * 1.1574074074074073e-05) * 0.0027378507871321013;
}

double obliquity(TDateTime t) {
  return 23.439291 - 0.0001300042 * time_argument(t);
}

}  // namespace tovalin
