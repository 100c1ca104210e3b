#pragma once
// Japan's municipalities and the wards of its designated cities as compiled
// into the program from places/data/municipalities.csv (CC0, code4fukui's
// localgovjp after GSI and J-LIS), and its 47 prefectures.

#include <span>
#include <string_view>

namespace tovalin::places {

struct municipality_row {
  int prefecture;                    // JIS code, 1 (北海道) to 47 (沖縄県)
  std::string_view prefecture_name;  // 東京都
  int code;                          // the local government code without its check digit
  std::string_view name;             // 府中市; a ward as "札幌市 中央区"
  std::string_view reading;  // in hiragana, spaced as the name: "さっぽろし ちゅうおうく"
  double latitude;           // degrees, north positive: the office's
  double longitude;          // degrees, east positive
};

struct prefecture_row {
  std::string_view name;     // 東京都
  std::string_view reading;  // とうきょうと
  std::string_view capital;  // the seat of its government: 新宿区 for 東京都
};

// The 1,916 rows in the file's order (by code: north to south).
std::span<const municipality_row> municipality_rows();

// The prefecture of JIS code 1 to 47.
const prefecture_row& prefecture(int code);

}  // namespace tovalin::places
