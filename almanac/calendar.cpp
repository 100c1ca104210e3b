/*
 * Does date arithmetic on serial day numbers, so month ends and leap years need no cases of their
 * own. A span is a first date and a count, and its other dates are reached through add_days.
 */
#include "almanac/calendar.h"

#include <chrono>

#include "time/instant.h"

namespace tovalin::almanac {

civil_date add_days(civil_date date, int days) {
  return civil_from_days(days_from_civil(date.year, date.month, date.day) + days);
}

date_span month_span(int year, int month) {
  // The library resolves the month's last day: February 2024 gives 29.
  const std::chrono::year_month_day_last last{std::chrono::year{year} / month / std::chrono::last};
  return {{year, month, 1}, static_cast<int>(static_cast<unsigned>(last.day()))};
}

date_span year_span(int year) {
  // The distance between two January firsts: 366 for 2024, 365 for 2023.
  return {{year, 1, 1}, days_from_civil(year + 1, 1, 1) - days_from_civil(year, 1, 1)};
}

civil_date last_date(const date_span& span) {
  return add_days(span.first, span.days - 1);
}

std::vector<civil_date> dates_of(const date_span& span) {
  std::vector<civil_date> dates;
  dates.reserve(static_cast<std::size_t>(span.days > 0 ? span.days : 0));
  for (int i = 0; i < span.days; ++i) dates.push_back(add_days(span.first, i));
  return dates;
}

int weekday(civil_date date) {
  return static_cast<int>(std::chrono::weekday{time::to_sys_days(date)}.c_encoding());
}

}  // namespace tovalin::almanac
