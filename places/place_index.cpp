#include "places/place_index.h"

#include <algorithm>
#include <tuple>

#include "places/flat_file.h"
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

place_index::text_ref place_index::text(std::string_view s) {
  const text_ref r{static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(s.size())};
  const auto [held, added] = texts_held_.try_emplace(std::string(s), r);
  if (added) texts_.append(std::span<const char>(s.data(), s.size()));
  return held->second;
}

place place_index::shown(const entry& e) const {
  place p;
  p.name = text(e.name);
  p.state = text(e.state);
  p.country = text(e.country);
  p.country_code = text(e.country_code);
  p.latitude = e.latitude;
  p.longitude = e.longitude;
  p.zone = text(e.zone);
  p.population = e.population;
  return p;
}

void place_index::add(const geonames_city& city, const name_catalogues& names) {
  place p;
  p.name = name_of(names, city, city.id, city.name);
  p.state = name_of(names, city, city.state_key, city.state);
  p.country = shown_text(names, city.country_code, city.country);

  entry e{};
  e.name = text(p.name);
  e.state = text(p.state);
  e.country = text(p.country);
  e.country_code = text(city.country_code);
  e.zone = text(city.zone);
  e.latitude = city.latitude;
  e.longitude = city.longitude;
  e.population = city.population;

  const std::u32string shown = search_key(p.name);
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
  e.region = region_of(city, p, names);
  entries_.push_back(e);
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

// The places matching exactly or by their beginning, and with near those
// matching only nearly.
void place_index::collect(const parsed_query& query, bool near, std::vector<hit>& found) const {
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const entry& e = entries_[i];
    const std::optional<match_kind> m =
        best_match(query.name, names_, e.names_begin, e.names_end, near);
    if (!m || (near && *m != match_kind::near)) continue;
    const region_range r = regions_[e.region];
    if (!begins_each(query.regions, region_keys_, r.begin, r.end)) continue;
    found.push_back({i, *m});
  }
}

std::vector<place> place_index::search(const parsed_query& query, std::size_t limit,
                                       bool near_when_none) const {
  if (query.name.empty() || limit == 0) return {};
  std::vector<hit> found;
  collect(query, false, found);
  // A near miss beside a name typed right is noise ("Tamamura" for
  // "Kamakura"): near misses are sought only when nothing else matched.
  if (found.empty() && near_when_none) collect(query, true, found);
  // Whole names, beginnings, near misses; each by population, largest
  // first, then by name. Only the places kept are made.
  const auto ranks_before = [this](const hit& a, const hit& b) {
    const entry& x = entries_[a.entry];
    const entry& y = entries_[b.entry];
    return std::make_tuple(a.match, y.population, text(x.name)) <
           std::make_tuple(b.match, x.population, text(y.name));
  };
  const std::size_t kept = std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(),
                    ranks_before);
  std::vector<place> places;
  places.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    places.push_back(shown(entries_[found[i].entry]));
    places.back().match = found[i].match;
  }
  return places;
}

void place_index::save(flat_writer& out) const {
  out.put(entries_);
  out.put(texts_);
  names_.save(out);
  region_keys_.save(out);
  out.put(regions_);
}

std::unique_ptr<place_index> place_index::load(flat_reader& in) {
  // Far above GeoNames' 24,361 places of 15,000 people.
  constexpr std::size_t most_places = 1 << 20, most_text = 1 << 26;
  auto index = std::make_unique<place_index>();
  if (!in.take(index->entries_, most_places) || !in.take(index->texts_, most_text) ||
      !index->names_.load(in) || !index->region_keys_.load(in) ||
      !in.take(index->regions_, most_places) || !index->valid()) {
    return nullptr;
  }
  return index;
}

bool place_index::valid() const {
  const auto in_texts = [this](text_ref r) {
    return r.begin <= texts_.size() && r.size <= texts_.size() - r.begin;
  };
  const auto keys_of = [](std::uint32_t begin, std::uint32_t end, const key_store& keys) {
    return begin <= end && end <= keys.size();
  };
  for (const region_range& r : regions_) {
    if (!keys_of(r.begin, r.end, region_keys_)) return false;
  }
  for (const entry& e : entries_) {
    for (const text_ref r : {e.name, e.state, e.country, e.country_code, e.zone}) {
      if (!in_texts(r)) return false;
    }
    if (!keys_of(e.names_begin, e.names_end, names_) || e.region >= regions_.size()) return false;
  }
  return true;
}

}  // namespace tovalin::places
