#pragma once
// 雑節, the seasonal days, by the national almanac's definitions:
//
//  節分        the day before 立春
//  彼岸        入り 3 days before the equinox day (春分・秋分の日), 中日 the
//              equinox day, 明け 3 days after
//  社日        the 戊 day nearest the equinox day; when the equinox day is a
//              癸 day, five days from two 戊 days, the earlier one if the
//              equinox falls before noon, else the later
//  八十八夜    the 88th day counted from 立春 as the first (立春 + 87)
//  入梅        the sun's longitude 80 degrees
//  半夏生      the sun's longitude 100 degrees
//  土用        入り when the sun's longitude is 297, 27, 117, 207 degrees;
//              each lasts to the day before 立春, 立夏, 立秋, 立冬; the
//              丑の日 are its days of the branch 丑
//  二百十日    立春 + 209, 二百二十日 立春 + 219
//
// Days from a longitude carry the instant; the others are dates only.

#include <optional>
#include <span>
#include <vector>

#include "calendar/instants.h"
#include "calendar/names.h"
#include "calendar/solar_terms.h"

namespace tovalin::calendar {

enum class seasonal_kind {
  setsubun,
  higan_start,
  higan_middle,
  higan_end,
  shanichi,
  hachijuhachiya,
  nyubai,
  hangesho,
  doyo_start,
  doyo_ox_day,
  nihyakutoka,
  nihyakuhatsuka,
};

const name_pair& seasonal_name(seasonal_kind kind);
// "setsubun", "higan_start", ...: keys for machine-readable output.
const char* seasonal_key(seasonal_kind kind);

struct seasonal_day {
  seasonal_kind kind;
  sys_days date;
  std::optional<instant> at;  // for those defined by the sun's longitude
  std::optional<int> longitude;
};

// The seasonal days of a Gregorian year in date order, from its 24 solar
// terms as solar_terms_of_year gives them.
std::vector<seasonal_day> seasonal_days_of_year(std::span<const solar_term> terms);

}  // namespace tovalin::calendar
