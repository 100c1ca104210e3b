#pragma once
// The summits of places/data/peaks.csv as the build compiled them in
// (make_summits.cmake), in the file's order.

#include <span>

namespace tovalin::places {

struct summit_row {
  const char* name;         // UTF-8, a massif's summit in angle brackets: 富士山<剣ヶ峯>
  const char* reading;      // hiragana, likewise: ふじさん<けんがみね>
  double latitude;          // degrees north (GSI's, on the Japanese geodetic datum 2011)
  double longitude;         // degrees east
  double height_m;          // metres above mean sea level
  const char* prefectures;  // joined by ・
};

std::span<const summit_row> summit_rows();

}  // namespace tovalin::places
