#pragma once
// A month of a wall calendar at one site: every local day with its
// calendar (holiday, solar term, seasonal days, 旧暦, 六曜, moon viewing),
// its principal phase and its sunrise and sunset, and where each day sits
// in a grid of weeks. Computed here; documents/ and gui/ only lay it out.

#include <vector>

#include "almanac/almanac.h"

namespace tovalin::almanac {

// The first column of the grid's weeks.
enum class week_start { sunday, monday };

struct calendar_page {
  site where;
  std::string zone_name;  // the IANA name of the zone the days are read on
  int year = 0;
  int month = 0;  // 1 to 12
  week_start first_weekday = week_start::sunday;
  // The day of the month's 1st column (0 to 6) and the number of weeks,
  // rows of the grid: 4 to 6.
  int first_column = 0;
  int weeks = 0;
  // Every day of the month, the 1st first: calendar, phase, sunrise and
  // sunset computed (day_record's other members empty).
  std::vector<day_record> days;
};

// The column (0 to 6) of a weekday (0 Sunday to 6 Saturday) in weeks that
// begin on `start`.
int grid_column(int weekday, week_start start);

// Whether every local day of the month lies in the model's range (1900-03
// to 2100-02 on Asia/Tokyo's clock).
bool month_in_model_range(const time_zone& zone, int year, int month);

// The month's page at the site, its days read on the zone's clock; the
// month must be month_in_model_range.
calendar_page make_calendar_page(const site& where, const time_zone& zone, int year, int month,
                                 week_start start);

}  // namespace tovalin::almanac
