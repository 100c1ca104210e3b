#pragma once
// Japanese bearing text of an azimuth, as shown beside the azimuth labels.

#include <string>

namespace tovalin {

struct bearing_row {
  const char* from_text;    // cardinal direction the angle is counted from
  const char* toward_text;  // cardinal direction the angle is counted toward
  const char* start_text;   // within half a degree above the sector's start
  const char* end_text;     // within half a degree below the sector's end
  unsigned char from_end;   // 1: the angle is counted back from the sector's end
};

// One row per 45-degree sector from north; row 8 serves [360, 405).
extern const bearing_row bearing_table[9];

// "　" + direction text + " [" + azimuth with one decimal + "]", UTF-8, for an
// azimuth in degrees from north through east. An azimuth outside [0, 405) is
// named by its direction reduced to [0, 360) and bracketed as given; NaN and
// infinities give "　[NAN]", "　[INF]" and "　[-INF]".
std::string bearing_text(double az);

}  // namespace tovalin
