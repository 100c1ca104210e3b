#pragma once
// The gazetteer's index: every place with the keys of its names and of its
// regions (prefecture or state, country), scanned whole for each search;
// plain arrays, kept whole in the user's cache (search_indexes.h).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "places/catalogue.h"
#include "places/flat_file.h"
#include "places/gazetteer.h"
#include "places/key_store.h"

namespace tovalin::places {

// The catalogues that name the places: the user's language for what is
// shown, Japanese always for what is typed.
struct name_catalogues {
  message_catalogue japanese;
  message_catalogue other;  // the user's language's, unless Japanese or English
  const message_catalogue* shown = &other;
};

// A query split at its commas: keys of the name (as typed, and as romaji
// when typed in kana), then, for each part after a comma, keys one of which
// must begin a region name of the place.
struct parsed_query {
  std::vector<typed_key> name;
  std::vector<std::vector<std::u32string>> regions;
};
parsed_query parse_query(std::string_view query);

class place_index {
 public:
  void reserve(std::size_t places) { entries_.reserve(places); }
  void add(const geonames_city& city, const name_catalogues& names);
  std::size_t size() const { return entries_.size(); }
  // gazetteer::search's answer to a parsed query from these places alone;
  // without near_when_none, no near misses even when no name matches (they
  // cost a scan of every key).
  std::vector<place> search(const parsed_query& query, std::size_t limit,
                            bool near_when_none = true) const;

  void save(flat_writer& out) const;
  // The index save wrote; nullptr when the arrays do not make one (any
  // number out of its bounds).
  static std::unique_ptr<place_index> load(flat_reader& in);

 private:
  struct text_ref {
    std::uint32_t begin, size;  // bytes in texts_
  };
  struct entry {
    text_ref name, state, country, country_code, zone;  // as place's
    double latitude, longitude;
    std::uint32_t population;
    std::uint32_t names_begin, names_end;  // keys in names_
    std::uint32_t region;                  // in regions_
  };
  struct region_range {
    std::uint32_t begin, end;  // keys in region_keys_
  };
  struct hit {
    std::uint32_t entry;  // in entries_
    match_kind match;
  };

  text_ref text(std::string_view s);
  std::string_view text(text_ref r) const {
    return std::string_view(texts_.data() + r.begin, r.size);
  }
  place shown(const entry& e) const;
  std::uint32_t region_of(const geonames_city& city, const place& shown,
                          const name_catalogues& names);
  void collect(const parsed_query& query, bool near, std::vector<hit>& found) const;
  bool valid() const;

  flat_array<entry> entries_;
  flat_array<char> texts_;  // the shown texts of every entry, one after another
  key_store names_;
  key_store region_keys_;
  flat_array<region_range> regions_;
  std::unordered_map<std::string, std::uint32_t> region_numbers_;  // by "JP.19"; while adding
  std::unordered_map<std::string, text_ref> texts_held_;           // each text once; while adding
};

}  // namespace tovalin::places
