/*
 * Assembles a month's page from a calculator run over the month's span, and works out the grid
 * from the weekday of the 1st.
 */
#include "almanac/calendar_page.h"

namespace tovalin::almanac {

int grid_column(int weekday, week_start start) {
  // Adding 6 modulo 7 steps back one column: Monday 1 becomes 0, Sunday 0 becomes 6.
  return start == week_start::sunday ? weekday : (weekday + 6) % 7;
}

bool month_in_model_range(const time_zone& zone, int year, int month) {
  // Rejects a bad month before month_span sees it. The two end days then settle the days between.
  if (year < 1900 || year > 2100 || month < 1 || month > 12) return false;
  const date_span span = month_span(year, month);
  return in_model_range(zone.day(span.first)) && in_model_range(zone.day(last_date(span)));
}

calendar_page make_calendar_page(const site& where, const time_zone& zone, int year, int month,
                                 week_start start) {
  const date_span span = month_span(year, month);
  day_request request;
  request.events[static_cast<std::size_t>(day_event::sunrise)] = true;
  request.events[static_cast<std::size_t>(day_event::sunset)] = true;
  request.phase = true;
  request.calendar = true;
  calculator calc(where, zone, request);
  calendar_page page;
  page.where = where;
  page.zone_name = zone.name();
  page.year = year;
  page.month = month;
  page.first_weekday = start;
  page.first_column = grid_column(weekday(span.first), start);
  // Adding 6 rounds up: column 6 with 31 days gives 43 / 7 = 6 weeks.
  page.weeks = (page.first_column + span.days + 6) / 7;
  // Dates the zone skipped are absent, so an index here is not always the date minus one.
  page.days = calc.days(span);
  return page;
}

}  // namespace tovalin::almanac
