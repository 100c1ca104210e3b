/*
 * Builds a date's calendar entry by picking, from its year's cached lists, what falls on that
 * date, then deriving the rest from the lunisolar date.
 */
#include "calendar/calendar_day.h"

namespace tovalin::calendar {

// A year is computed once; std::map never moves its elements, so the reference outlives later
// insertions.
const calendar_days::year_data& calendar_days::year(int y) {
  auto found = years_.find(y);
  if (found != years_.end()) return found->second;
  year_data data;
  // Years before 1948 keep an empty list.
  if (y >= 1948) data.holidays = holidays_of_year(y);
  data.terms = solar_terms_of_year(y);
  data.seasonal = seasonal_days_of_year(data.terms);
  return years_.emplace(y, std::move(data)).first->second;
}

calendar_day calendar_days::day(sys_days date) {
  const year_data& data = year(int(year_month_day(date).year()));
  // taian is a placeholder, replaced once out.lunisolar can be read.
  calendar_day out{date,          std::nullopt,          std::nullopt, {}, lunisolar_.date_of(date),
                   rokuyo::taian, day_stem_branch(date), std::nullopt};
  for (const holiday& h : data.holidays) {
    if (h.date == date) out.holiday_of_day = h;
  }
  for (const solar_term& t : data.terms) {
    if (jst_date(t.at) == date) out.term = t;
  }
  for (const seasonal_day& s : data.seasonal) {
    if (s.date == date) out.seasonal.push_back(s);
  }
  out.six_day = rokuyo_of(out.lunisolar);
  out.viewing = moon_viewing_of(out.lunisolar);
  return out;
}

}  // namespace tovalin::calendar
