#pragma once
// What the Japanese calendar says of one JST date, gathered for a row of a
// table: the holiday, the solar term whose instant falls on the date, the
// seasonal days, the lunisolar date with its rokuyo, and the day's place
// in the sexagenary cycle. One calendar_days object serves a run of dates
// (an almanac, a month in the window): the years it has computed are kept.

#include <map>
#include <optional>
#include <vector>

#include "calendar/holidays.h"
#include "calendar/lunisolar.h"
#include "calendar/seasonal_days.h"
#include "calendar/solar_terms.h"
#include "calendar/stem_branch.h"

namespace tovalin::calendar {

struct calendar_day {
  sys_days date;
  std::optional<holiday> holiday_of_day;  // a holiday by name, 振替休日 or 国民の休日
  // The term whose JST instant falls on the date (at most one can).
  std::optional<solar_term> term;
  std::vector<seasonal_day> seasonal;  // in the order of seasonal_days_of_year
  lunisolar_date lunisolar;
  rokuyo six_day;
  int stem_branch = 0;                  // the day's index in [0, 60), see day_stem_branch
  std::optional<moon_viewing> viewing;  // 中秋の名月 or 十三夜
};

class calendar_days {
 public:
  // The calendar of a JST date from 1900-03-01 to 2100-02-28 (a date the
  // holidays law does not cover has none).
  calendar_day day(sys_days date);

 private:
  struct year_data {
    std::vector<holiday> holidays;
    std::vector<solar_term> terms;
    std::vector<seasonal_day> seasonal;
  };
  const year_data& year(int y);

  std::map<int, year_data> years_;
  lunisolar_calendar lunisolar_;
};

}  // namespace tovalin::calendar
