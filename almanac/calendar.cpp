#include "almanac/calendar.h"

namespace tovalin::almanac {

civil_date add_days(civil_date date, int days) {
  return civil_from_days(days_from_civil(date.year, date.month, date.day) + days);
}

int days_in_month(int year, int month) {
  const civil_date first{year, month, 1};
  const civil_date next = month == 12 ? civil_date{year + 1, 1, 1} : civil_date{year, month + 1, 1};
  return days_from_civil(next.year, next.month, next.day) -
         days_from_civil(first.year, first.month, first.day);
}

date_span month_span(int year, int month) {
  return {{year, month, 1}, days_in_month(year, month)};
}

date_span year_span(int year) {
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
  // 1899-12-30, day 0, was a Saturday.
  const int d = (days_from_civil(date.year, date.month, date.day) + 6) % 7;
  return d < 0 ? d + 7 : d;
}

}  // namespace tovalin::almanac
