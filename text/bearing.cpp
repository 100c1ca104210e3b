/*
 * Names an azimuth in Japanese as a direction or as an angle counted from one cardinal direction
 * toward another. bearing_text first brings the azimuth into the range the table covers, then
 * direction_text picks the row by 45-degree sector and words it. The brackets show the azimuth
 * before that reduction.
 */
#include "text/bearing.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin {

const bearing_row bearing_table[9] = {
    {"北", "東", "北", "北東", 0},  // 0 to 45
    {"東", "北", "北東", "東", 1},  // 45 to 90
    {"東", "南", "東", "南東", 0},  // 90 to 135
    {"南", "東", "南東", "南", 1},  // 135 to 180
    {"南", "西", "南", "南西", 0},  // 180 to 225
    {"西", "南", "南西", "西", 1},  // 225 to 270
    {"西", "北", "西", "北西", 0},  // 270 to 315
    {"北", "西", "北西", "北", 1},  // 315 to 360
    {"北", "西", "北", "北", 1},    // 360 to 405
};

namespace {

constexpr const char* ideographic_space = "\u3000";
constexpr const char* arrow = " \u2192 ";
constexpr const char* degrees_arrow = "度 \u2192 ";
constexpr double sector_width = 45.0;
constexpr double snap = 0.5;  // degrees from a principal direction named alone

std::string direction_text(double az) {
  // The caller must keep az in [0, 405): 404.9 gives sector 8, the last row.
  const int sector = static_cast<int>(std::trunc(az) / sector_width);
  const double rem = std::fmod(az, sector_width);  // [0, 45) for az >= 0
  const bearing_row& row = bearing_table[sector];
  if (rem <= snap) return row.start_text;
  if (rem >= sector_width - snap) return row.end_text;
  // For 60 degrees, sector 1 leaves 15, counted back as 45 - 15 = 30: 30 degrees from 東 toward 北.
  const double angle = row.from_end ? sector_width - rem : rem;
  return std::string(row.from_text) + arrow + locale_fixed(angle, 4, 1) + degrees_arrow +
         row.toward_text;
}

}  // namespace

std::string bearing_text(double az) {
  std::string text = ideographic_space;
  if (!std::isfinite(az)) return text + "[" + locale_fixed(az, 4, 1) + "]";
  text += direction_text(az >= 0 && az < 405 ? az : normalize360(az));
  return text + " [" + locale_fixed(az, 4, 1) + "]";
}

}  // namespace tovalin
