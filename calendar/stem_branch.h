#pragma once
// The sexagenary cycle (干支): ten heavenly stems (十干) and twelve earthly
// branches (十二支) paired in a cycle of 60, counted from 甲子 (index 0).

#include <string>

#include "calendar/instants.h"

namespace tovalin::calendar {

// The day's index in [0, 60): the cycle runs unbroken through the
// calendar; 2000-01-01 is 戊午 (54), so the index is (JDN + 49) mod 60 of
// the date's Julian day number.
int day_stem_branch(sys_days date);

// The Gregorian year's index in [0, 60): (year - 4) mod 60, 1984 甲子.
int year_stem_branch(int year);

// The stem (index mod 10) and the branch (index mod 12): 0 甲 / 子.
inline int stem_of(int index) {
  return index % 10;
}
inline int branch_of(int index) {
  return index % 12;
}

// "甲子"; the reading in Japanese romanised, "kinoe-ne", for English text.
std::string stem_branch_name(int index);
std::string stem_branch_reading(int index);

}  // namespace tovalin::calendar
