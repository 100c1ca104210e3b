#include "places/place_index.h"

#include <algorithm>
#include <tuple>

#include "places/key_match.h"
#include "places/search_key.h"

namespace tovalin::places {

namespace {

std::string shown_text(const name_catalogues& names, const std::string& key,
                       const std::string& english) {
  const std::string_view text = translation(*names.shown, key);
  return text.empty() ? english : std::string(text);
}

// A place of Japan is named in Japanese whatever the language, as its
// people write it; the shown language's name where the catalogue has none.
std::string name_of(const name_catalogues& names, const geonames_city& city, const std::string& key,
                    const std::string& english) {
  const std::string_view japanese = translation(names.japanese, key);
  if (city.country_code == "JP" && !japanese.empty()) return std::string(japanese);
  return shown_text(names, key, english);
}

// Adds the keys of texts to store, each once.
void add_keys(key_store& store, std::uint32_t from, const std::vector<std::u32string>& keys) {
  for (const std::u32string& key : keys) {
    if (key.empty()) continue;
    bool seen = false;
    for (std::uint32_t k = from; k < store.size() && !seen; ++k) seen = store.at(k) == key;
    if (!seen) store.add(key);
  }
}

// Whole names, beginnings, near misses; each by population, largest first.
bool ranks_before(const place& a, const place& b) {
  return std::tie(a.match, b.population, a.name) < std::tie(b.match, a.population, b.name);
}

// A typed part as keys: as typed, and as romaji when it is all kana.
std::vector<std::u32string> typed_keys(std::string_view part) {
  std::vector<std::u32string> keys;
  std::u32string key = search_key(part);
  if (key.empty()) return keys;
  std::optional<std::u32string> romaji = romaji_key(key);
  keys.push_back(std::move(key));
  if (romaji) keys.push_back(std::move(*romaji));
  return keys;
}

}  // namespace

parsed_query parse_query(std::string_view query) {
  const std::vector<std::string> parts = query_parts(query);
  parsed_query parsed;
  for (std::u32string& key : typed_keys(parts.front())) parsed.name.emplace_back(std::move(key));
  for (std::size_t i = 1; i < parts.size(); ++i) parsed.regions.push_back(typed_keys(parts[i]));
  return parsed;
}

void place_index::add(const geonames_city& city, const name_catalogues& names) {
  entry e;
  e.shown.name = name_of(names, city, city.id, city.name);
  e.shown.state = name_of(names, city, city.state_key, city.state);
  e.shown.country = shown_text(names, city.country_code, city.country);
  e.shown.country_code = city.country_code;
  e.shown.latitude = city.latitude;
  e.shown.longitude = city.longitude;
  e.shown.zone = city.zone;
  e.shown.population = city.population;

  const std::u32string shown = search_key(e.shown.name);
  const std::u32string kanji =
      names.shown == &names.japanese ? shown : search_key(translation(names.japanese, city.id));
  std::vector<std::u32string> keys = {search_key(city.name), shown, kanji};
  if (std::optional<std::u32string> bare = without_municipal_suffix(kanji)) keys.push_back(*bare);
  if (std::optional<std::u32string> bare = without_romanised_suffix(city.name)) {
    keys.push_back(*bare);
  }
  e.names_begin = names_.size();
  add_keys(names_, e.names_begin, keys);
  e.names_end = names_.size();
  e.region = region_of(city, e.shown, names);
  entries_.push_back(std::move(e));
}

// The region keys of a place, shared by every place of its first-level
// division: names of the division and of the country in English, in the
// user's language and in Japanese, and the country's code.
std::uint32_t place_index::region_of(const geonames_city& city, const place& shown,
                                     const name_catalogues& names) {
  const auto [found, added] =
      region_numbers_.try_emplace(city.state_key, static_cast<std::uint32_t>(regions_.size()));
  if (!added) return found->second;
  std::vector<std::u32string> keys;
  for (const std::string_view text :
       {std::string_view(city.state), std::string_view(shown.state),
        translation(names.japanese, city.state_key), std::string_view(city.country),
        std::string_view(shown.country), translation(names.japanese, city.country_code),
        std::string_view(city.country_code)}) {
    keys.push_back(search_key(text));
  }
  const std::uint32_t begin = region_keys_.size();
  add_keys(region_keys_, begin, keys);
  regions_.push_back({begin, region_keys_.size()});
  return found->second;
}

std::optional<match_kind> place_index::best_match(const entry& e, const parsed_query& query,
                                                  bool near_too) const {
  std::optional<match_kind> best;
  for (std::uint32_t k = e.names_begin; k < e.names_end; ++k) {
    for (const typed_key& typed : query.name) {
      const std::optional<match_kind> m = match_key(typed, names_.at(k), names_.bits(k), near_too);
      if (m && (!best || *m < *best)) best = m;
    }
  }
  return best;
}

bool place_index::in_regions(const entry& e, const parsed_query& query) const {
  const region_range range = regions_[e.region];
  for (const std::vector<std::u32string>& typed : query.regions) {
    bool found = typed.empty();
    for (std::uint32_t k = range.begin; k < range.end && !found; ++k) {
      for (const std::u32string& t : typed) found = found || region_keys_.at(k).starts_with(t);
    }
    if (!found) return false;
  }
  return true;
}

// The places matching exactly or by their beginning, and with near those
// matching only nearly.
void place_index::collect(const parsed_query& query, bool near, std::vector<place>& found) const {
  for (const entry& e : entries_) {
    const std::optional<match_kind> m = best_match(e, query, near);
    if (!m || (near && *m != match_kind::near) || !in_regions(e, query)) continue;
    found.push_back(e.shown);
    found.back().match = *m;
  }
}

std::vector<place> place_index::search(const parsed_query& query, std::size_t limit,
                                       bool near_when_none) const {
  std::vector<place> found;
  if (query.name.empty() || limit == 0) return found;
  collect(query, false, found);
  // A near miss beside a name typed right is noise ("Tamamura" for
  // "Kamakura"): near misses are sought only when nothing else matched.
  if (found.empty() && near_when_none) collect(query, true, found);
  const std::size_t kept = std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(),
                    ranks_before);
  found.resize(kept);
  return found;
}

}  // namespace tovalin::places
