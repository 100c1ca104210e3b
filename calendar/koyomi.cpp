/*
 * Gathers one year's almanac summary by running the holiday, solar-term, moon-phase, sunrise and
 * lunisolar calculations in turn and storing their results in one struct. The year is checked
 * before anything is computed. The seasonal days are derived from the solar terms already stored
 * in the struct, so that step has to follow theirs.
 */
#include "calendar/koyomi.h"

#include <stdexcept>
#include <string>

#include "calendar/stem_branch.h"
#include "ephemeris/datetime.h"
#include "sky/day_events.h"

namespace tovalin::calendar {

namespace {

// Stays empty when find_day_event gives no result, so a missing sunrise or sunset reaches the
// caller as an empty optional.
std::optional<instant> event_instant(day_event event, TDateTime day) {
  const std::optional<day_event_result> r =
      find_day_event(event, day, tokyo_latitude, tokyo_longitude);
  if (!r) return std::nullopt;
  return time::from_japan_time(r->time);
}

std::vector<tokyo_sun_day> tokyo_sun_of_year(int year) {
  std::vector<tokyo_sun_day> out;
  for (int month = 1; month <= 12; ++month) {
    for (const int day : {1, 15}) {
      const TDateTime t = encode_date_time(year, month, day);
      out.push_back({sys_days{std::chrono::year{year} / month / day},
                     event_instant(day_event::sunrise, t), event_instant(day_event::sunset, t)});
    }
  }
  return out;
}

}  // namespace

koyomi_year make_koyomi(int year) {
  if (year < koyomi_first_year || year > koyomi_last_year) {
    throw std::out_of_range("the year " + std::to_string(year) + " is outside " +
                            std::to_string(koyomi_first_year) + " to " +
                            std::to_string(koyomi_last_year));
  }
  koyomi_year k;
  k.year = year;
  k.stem_branch = year_stem_branch(year);
  k.holidays = holidays_of_year(year);
  k.solar_terms = solar_terms_of_year(year);
  k.seasonal_days = seasonal_days_of_year(k.solar_terms);
  const sys_days first{std::chrono::year{year} / 1 / 1};
  const sys_days next{std::chrono::year{year + 1} / 1 / 1};
  // The end is exclusive, so a phase exactly at JST midnight of 1 January counts for the new year
  // alone.
  k.phases = principal_phases(jst_midnight(first), jst_midnight(next));
  k.tokyo_sun = tokyo_sun_of_year(year);
  lunisolar_calendar lunisolar;
  k.moon_viewing = moon_viewing_days(lunisolar, year);
  return k;
}

}  // namespace tovalin::calendar
