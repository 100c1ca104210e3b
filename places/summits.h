#pragma once
// The main summits of Japan (GSI's list, 出典：国土地理院; places/data/) found by
// name or reading as places are: 富士山, ふじさん, fujisan or Fuji-san find
// 富士山<剣ヶ峯>; the part in angle brackets is a name too (剣ヶ峯). Text after a
// comma narrows them to the prefectures it begins ("大山, 鳥取").
//
// Failure style: no match is an empty list; nothing throws.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "places/key_match.h"

namespace tovalin::places {

struct summit {
  std::string name;         // 富士山<剣ヶ峯>
  std::string reading;      // ふじさん<けんがみね>
  std::string prefectures;  // 山梨県・静岡県
  double latitude = 0;      // degrees north
  double longitude = 0;     // degrees east
  double height_m = 0;      // metres above mean sea level
  match_kind match = match_kind::exact;
};

// The query of the summit the program offers first, before any choice.
inline constexpr const char* default_summit_query = "富士山";

// At most limit summits the query names, the best matches first (whole
// names, then beginnings, then near spellings only when nothing else
// matched), the higher first among equals.
std::vector<summit> find_summits(std::string_view query, std::size_t limit = 10);

// How many summits the table holds (1,059).
std::size_t summit_count();

// "富士山<剣ヶ峯> 3,776 m (山梨県・静岡県)": a summit as a list shows it.
std::string summit_line(const summit& s);

}  // namespace tovalin::places
