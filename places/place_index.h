#pragma once
// The gazetteer's index: every place with the keys of its names and of its
// regions (prefecture or state, country), scanned whole for each search.

#include <string>
#include <unordered_map>
#include <vector>

#include "places/catalogue.h"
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

 private:
  struct entry {
    place shown;
    std::uint32_t names_begin, names_end;  // keys in names_
    std::uint32_t region;                  // in regions_
  };
  struct region_range {
    std::uint32_t begin, end;  // keys in region_keys_
  };

  std::uint32_t region_of(const geonames_city& city, const place& shown,
                          const name_catalogues& names);
  std::optional<match_kind> best_match(const entry& e, const parsed_query& query,
                                       bool near_too) const;
  bool in_regions(const entry& e, const parsed_query& query) const;
  void collect(const parsed_query& query, bool near, std::vector<place>& found) const;

  std::vector<entry> entries_;
  key_store names_;
  key_store region_keys_;
  std::vector<region_range> regions_;
  std::unordered_map<std::string, std::uint32_t> region_numbers_;  // by "JP.19"
};

}  // namespace tovalin::places
