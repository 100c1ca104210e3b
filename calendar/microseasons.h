#pragma once
// The 72 pentads (七十二候) by the names of the 略本暦: the instants at which
// the sun's apparent longitude of date (precise/positions.h) is a multiple
// of 5 degrees, three to each solar term, the first at the term itself.

#include <span>
#include <vector>

#include "calendar/instants.h"

namespace tovalin::calendar {

struct microseason_info {
  int longitude;     // degrees, a multiple of 5 in [0, 355]
  const char* name;  // "東風解凍"
};

// The 72 in the order of the year, from 芹乃栄 (285, at 小寒) to 雪下出麦 (280).
std::span<const microseason_info, 72> microseason_table();

// The pentad that begins at a longitude: a multiple of 5 in [0, 360).
const microseason_info& microseason_at(int longitude);

struct microseason {
  int longitude;  // degrees, a multiple of 5 in [0, 355]
  instant at;
};

// The pentads whose JST dates lie in `year` (1900 to 2100), in their order;
// 72 or, when the last one of the year before or of this one falls across
// New Year, 71 or 73.
std::vector<microseason> microseasons_of_year(int year);

}  // namespace tovalin::calendar
