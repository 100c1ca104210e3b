#pragma once
// The principal phases of the moon (朔弦望): the instants at which the
// moon's apparent longitude minus the sun's (precise/positions.h) is 0
// (朔, new moon), 90 (上弦), 180 (望, full moon) or 270 (下弦) degrees.

#include <vector>

#include "calendar/instants.h"
#include "calendar/names.h"

namespace tovalin::calendar {

struct lunar_phase {
  int quarter;  // 0 new moon, 1 first quarter, 2 full moon, 3 last quarter
  instant at;
};

// "朔" / "New moon", "上弦" / "First quarter", "望" / "Full moon",
// "下弦" / "Last quarter"; quarter 0 to 3.
const name_pair& phase_name(int quarter);

// The instant within 3 days of `guess` at which the elongation reaches
// `elongation` (degrees, any value; modulo 360). Throws std::runtime_error
// if the search fails, which the moon's steady motion excludes.
instant moon_reaches(double elongation, instant guess);

// Every principal phase with from <= at < to, in order.
std::vector<lunar_phase> principal_phases(instant from, instant to);

// The new moons (朔) with from <= at < to, in order.
std::vector<instant> new_moons(instant from, instant to);

}  // namespace tovalin::calendar
