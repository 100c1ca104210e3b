#pragma once
// A year of the national almanac's summary (暦要項), in its order: the
// holidays and days off, the 24 solar terms and the seasonal days with the
// sun's longitude and JST instants, the principal phases of the moon, and
// Tokyo's sunrise and sunset on the 1st and 15th of each month. Computed
// once; the writers of documents/ only render it.

#include <optional>
#include <vector>

#include "calendar/holidays.h"
#include "calendar/instants.h"
#include "calendar/lunar_phases.h"
#include "calendar/lunisolar.h"
#include "calendar/seasonal_days.h"
#include "calendar/solar_terms.h"

namespace tovalin::calendar {

// The old Tokyo Astronomical Observatory at Azabu, the national almanac's
// place for Tokyo's sunrise and sunset: 139°44′28.8869″E 35°39′29.1572″N
// (degrees, north and east positive), at height 0.
inline constexpr double tokyo_latitude = 35 + 39 / 60.0 + 29.1572 / 3600;
inline constexpr double tokyo_longitude = 139 + 44 / 60.0 + 28.8869 / 3600;

struct tokyo_sun_day {
  sys_days date;
  // The sun's upper limb on the horizon with 35′08″ of refraction, from the
  // clock's sun model (sky/day_events.h): the national almanac's definition.
  std::optional<instant> sunrise;
  std::optional<instant> sunset;
};

struct koyomi_year {
  int year = 0;
  int stem_branch = 0;  // the year's 干支, 0 甲子 (stem_branch.h)
  std::vector<holiday> holidays;
  std::vector<solar_term> solar_terms;  // 24, 小寒 to 冬至
  std::vector<seasonal_day> seasonal_days;
  std::vector<lunar_phase> phases;             // every principal phase of the JST year
  std::vector<tokyo_sun_day> tokyo_sun;        // the 1st and the 15th of each month
  std::vector<moon_viewing_day> moon_viewing;  // 中秋の名月, 十三夜
};

// The whole years the calendar and the clock's sun model both hold.
inline constexpr int koyomi_first_year = 1901;
inline constexpr int koyomi_last_year = 2099;

// The summary of a year from koyomi_first_year to koyomi_last_year; throws
// std::out_of_range for another.
koyomi_year make_koyomi(int year);

}  // namespace tovalin::calendar
