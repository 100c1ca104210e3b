#pragma once
// Japan's municipalities as a source of the gazetteer: every one of the
// 1,741 municipalities and the 175 wards of the designated cities, found by
// its kanji name with or without its 市/区/町/村, by its reading in kana and
// by the Hepburn romaji of that reading, with or without macrons. Built from
// the compiled-in table (municipality_data.h) in about 13 ms, with no file
// to read, then kept with the gazetteer's other index (search_indexes.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/gazetteer.h"
#include "places/key_store.h"
#include "places/place_index.h"

namespace tovalin::places {

// The size classes by which municipalities rank, larger first.
enum class municipality_class : std::uint8_t {
  major,         // a designated city (政令指定都市) or a prefecture's seat
  city,          // 市
  special_ward,  // one of Tokyo's 23 特別区
  ward,          // a ward of a designated city (札幌市中央区)
  town,          // 町
  village,       // 村
};

struct municipality_match {
  std::uint32_t row;  // in municipality_rows(): the code order, north to south
  match_kind match;
};

class municipality_index {
 public:
  municipality_index();
  std::size_t size() const { return entries_.size(); }

  // The municipalities whose name meets the query's name wholly or by its
  // beginning and whose prefecture (or, for a ward, city, or the country)
  // begins with each part after a comma; with near, only those met only
  // within a typing slip or two (place_index's rules), in row order.
  std::vector<municipality_match> search(const parsed_query& query, bool near) const;

  // The place of a row: its kanji name without the space of a ward
  // (札幌市中央区), its prefecture, JP, the office's coordinates and
  // Asia/Tokyo; the country is left for the caller to name.
  place shown(std::uint32_t row) const;
  municipality_class size_class(std::uint32_t row) const { return entries_[row].size; }

  // The row of a municipality within max_km of (latitude, longitude) one of
  // whose names has the key, the largest first, else the nearest: how a
  // place of another source is known to be a municipality already held.
  std::optional<std::uint32_t> named_near(std::u32string_view key, double latitude,
                                          double longitude, double max_km) const;

  void save(flat_writer& out) const;
  // The index save wrote, of this program's table; nullptr when the arrays
  // do not make one (another number of rows, a number out of its bounds).
  static std::unique_ptr<municipality_index> load(flat_reader& in);

 private:
  struct unbuilt {};
  explicit municipality_index(unbuilt) {}
  struct entry {
    std::uint32_t names_begin, names_end;      // in names_
    std::uint32_t regions_begin, regions_end;  // in regions_
    municipality_class size;
  };
  bool valid() const;

  flat_array<entry> entries_;
  key_store names_;
  key_store regions_;
  flat_array<std::uint32_t> key_rows_;     // the row of each key of names_
  flat_array<std::uint32_t> keys_sorted_;  // names_' keys by text, then row
};

// The index of the compiled-in municipalities, built at its first use
// (thread-safe).
const municipality_index& japanese_municipalities();

}  // namespace tovalin::places
