#include "ephemeris/time_argument.h"

#include <cmath>

namespace tovalin {

namespace {

// The doubles nearest 1/86400 and 1/365.25: seconds to days, days to Julian
// years.
constexpr double days_per_second = 1.1574074074074073e-05;
constexpr double years_per_day = 0.0027378507871321013;
static_assert(days_per_second == 1.0 / 86400 && years_per_day == 1.0 / 365.25);

// Days from local midnight to 2000-01-01 12:00 UT at a clock nine hours ahead
// of UT: 33.5 days of the day count's origin plus 9 hours.
constexpr double day_count_offset = 33.875;

// Dynamical minus universal time, seconds, in year Y: a straight line
// through 57 s in 1990 rising 0.8 s a year.
double delta_t_seconds(int year) {
  return 57 + 0.8 * (year - 1990);
}

}  // namespace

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
  // Days from 2000-01-01 12:00 UT at local midnight: every fourth year a leap
  // year, no century rule (exact from 1900-03-01 to 2100-02-28).
  const double K = std::floor(3 * (m + 1) * 0.2) +
                   (365 * yo + 30 * m + date.day - day_count_offset) + std::floor(yo * 0.25);
  const double delta_t = delta_t_seconds(date.year);  // from the unshifted year
  return (time_of_day(t) + K + delta_t * days_per_second) * years_per_day;
}

bool in_model_range(TDateTime t) {
  const double first =
      days_from_civil(model_first_date.year, model_first_date.month, model_first_date.day);
  const double after_last =
      days_from_civil(model_last_date.year, model_last_date.month, model_last_date.day) + 1;
  return t >= first && t < after_last;
}

double obliquity(TDateTime t) {
  return 23.439291 - 0.0001300042 * time_argument(t);
}

}  // namespace tovalin
