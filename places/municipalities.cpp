/*
 * Turns the compiled-in table into two key stores, one of names and one of regions, and answers a
 * search by scanning each row's own ranges in them. Entries are added in table order, so one row
 * number serves both entries_ and municipality_rows(). key_rows_ leads from a name key back to its
 * row, and keys_sorted_ lists the name keys by text, which lets named_near use a binary search.
 * save and load pass the same arrays in one fixed order, and load hands out an index only once
 * valid() accepts it.
 */
#include "places/municipalities.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "places/flat_file.h"
#include "places/municipality_data.h"
#include "places/search_key.h"

namespace tovalin::places {

namespace {

// What the country is called in a query after a comma ("府中, 日本").
constexpr std::string_view country_names[] = {"日本", "にほん", "にっぽん", "Japan", "JP"};

// The reading of a name's last character, as the name's reading ends.
struct suffix_reading {
  char32_t kanji;
  std::u32string_view reading;
};
// 町 and 村 are read in two ways, so each has two rows, tried in turn against the end of the
// reading.
constexpr suffix_reading suffix_readings[] = {
    {U'市', U"し"},   {U'区', U"く"},   {U'町', U"ちょう"},
    {U'町', U"まち"}, {U'村', U"そん"}, {U'村', U"むら"},
};

// The reading without the part that reads the name's suffix: "ふちゅうし"
// of 府中市 gives "ふちゅう".
std::optional<std::u32string> without_suffix_reading(std::u32string_view name,
                                                     std::u32string_view reading) {
  if (name.empty()) return std::nullopt;
  for (const suffix_reading& s : suffix_readings) {
    // The reading must be longer than the suffix's, so the result is never empty, and the kanji
    // must agree: a 町 whose reading ends in し keeps it.
    if (s.kanji == name.back() && reading.size() > s.reading.size() &&
        reading.ends_with(s.reading)) {
      return std::u32string(reading.substr(0, reading.size() - s.reading.size()));
    }
  }
  return std::nullopt;
}

// The text after the last space: the ward of "札幌市 中央区"; the whole text
// when it has none.
std::string_view last_part(std::string_view text) {
  const std::size_t space = text.rfind(' ');
  return space == std::string_view::npos ? text : text.substr(space + 1);
}
std::string_view first_part(std::string_view text) {
  return text.substr(0, text.find(' '));
}

// Keys of a name and its reading: whole, without the suffix, and as romaji.
void name_keys(std::string_view name, std::string_view reading, std::vector<std::u32string>& keys) {
  const std::u32string kanji = search_key(name);
  const std::u32string kana = search_key(reading);
  keys.push_back(kanji);
  keys.push_back(kana);
  if (std::optional<std::u32string> bare = without_municipal_suffix(kanji)) keys.push_back(*bare);
  if (std::optional<std::u32string> bare = without_suffix_reading(kanji, kana)) {
    keys.push_back(*bare);
  }
  // n is fixed before the loop, so the romaji added here are not converted again. When keys
  // already held entries, they are passed over a second time; add_unique drops the repeats.
  for (std::size_t i = 1, n = keys.size(); i < n; ++i) {
    if (std::optional<std::u32string> romaji = romaji_key(keys[i])) keys.push_back(*romaji);
  }
}

// Keeps the first of equal keys within one call only. The same text from two rows is stored twice,
// since each name key has a single row in key_rows_.
void add_unique(key_store& store, std::vector<std::u32string> keys) {
  std::unordered_set<std::u32string> seen;
  for (std::u32string& key : keys) {
    if (!key.empty() && seen.insert(key).second) store.add(key);
  }
}

// The order of the tests decides: a ward also ends in 区, so the space is looked for first, and
// 新宿区, the seat of 東京都, must be met as major before the test for 区. Whatever is left counts as a
// city.
municipality_class class_of(const municipality_row& row,
                            const std::unordered_set<std::string_view>& designated) {
  if (row.name.find(' ') != std::string_view::npos) return municipality_class::ward;
  if (designated.contains(row.name) || prefecture(row.prefecture).capital == row.name) {
    return municipality_class::major;
  }
  if (row.name.ends_with("区")) return municipality_class::special_ward;
  if (row.name.ends_with("町")) return municipality_class::town;
  if (row.name.ends_with("村")) return municipality_class::village;
  return municipality_class::city;
}

// Kilometres between two points a few tens of kilometres apart: the plane
// approximation, well inside a kilometre at that range.
double distance_km(double lat1, double lon1, double lat2, double lon2) {
  constexpr double km_per_degree = 111.2;
  constexpr double radians_per_degree = 3.14159265358979323846 / 180;
  const double north = (lat2 - lat1) * km_per_degree;
  // A degree of longitude shrinks with the cosine of the latitude: 0.1 degrees is 11.12 km
  // northward, but about 9.1 km eastward at 35 degrees.
  const double east =
      (lon2 - lon1) * km_per_degree * std::cos((lat1 + lat2) / 2 * radians_per_degree);
  return std::hypot(north, east);
}

}  // namespace

municipality_index::municipality_index() {
  const std::span<const municipality_row> rows = municipality_rows();
  // Needs a pass of its own, as class_of must know all the designated cities before it judges the
  // first row. The views point into the table, which is never destroyed.
  std::unordered_set<std::string_view> designated;  // the cities with wards
  for (const municipality_row& row : rows) {
    if (row.name.find(' ') != std::string_view::npos) designated.insert(first_part(row.name));
  }
  entries_.reserve(rows.size());
  for (const municipality_row& row : rows) {
    entry e{};
    e.size = class_of(row, designated);
    std::vector<std::u32string> keys;
    name_keys(row.name, row.reading, keys);
    // A ward is found by its own name as well as with its city's: 中央区 and 札幌市 中央区.
    if (e.size == municipality_class::ward) {
      name_keys(last_part(row.name), last_part(row.reading), keys);
    }
    e.names_begin = names_.size();
    add_unique(names_, std::move(keys));
    e.names_end = names_.size();
    // Gives the keys just added the number this entry is about to get, so it must come before the
    // push_back to entries_.
    key_rows_.resize(e.names_end, static_cast<std::uint32_t>(entries_.size()));

    const prefecture_row& p = prefecture(row.prefecture);
    // The prefecture's suffix can stay, because begins_each compares beginnings: "東京" meets 東京都.
    // The reading goes last for regions.back() below.
    std::vector<std::u32string> regions = {search_key(p.name), search_key(p.reading)};
    if (std::optional<std::u32string> romaji = romaji_key(regions.back()))
      regions.push_back(*romaji);
    // The city counts as a region of its ward, so "中央区, 札幌" tells this ward from those of the same
    // name elsewhere.
    if (e.size == municipality_class::ward) {
      name_keys(first_part(row.name), first_part(row.reading), regions);
    }
    for (const std::string_view country : country_names) regions.push_back(search_key(country));
    e.regions_begin = regions_.size();
    add_unique(regions_, std::move(regions));
    e.regions_end = regions_.size();
    entries_.push_back(e);
  }
  std::vector<std::uint32_t> sorted(names_.size());
  for (std::uint32_t k = 0; k < names_.size(); ++k) sorted[k] = k;
  // Key numbers grow with the rows, so a stable sort leaves equal texts in row order.
  std::stable_sort(sorted.begin(), sorted.end(), [this](std::uint32_t a, std::uint32_t b) {
    return names_.at(a) < names_.at(b);
  });
  keys_sorted_.assign(std::move(sorted));
}

std::vector<municipality_match> municipality_index::search(const parsed_query& query,
                                                           bool near) const {
  std::vector<municipality_match> found;
  if (query.name.empty()) return found;
  for (std::uint32_t row = 0; row < entries_.size(); ++row) {
    const entry& e = entries_[row];
    // best_match reports the best class of the row, so with near a row that also matches exactly
    // or by prefix is left out: the two kinds of search never return the same row.
    const std::optional<match_kind> m =
        best_match(query.name, names_, e.names_begin, e.names_end, near);
    if (!m || (near && *m != match_kind::near) ||
        !begins_each(query.regions, regions_, e.regions_begin, e.regions_end)) {
      continue;
    }
    found.push_back({row, *m});
  }
  return found;
}

place municipality_index::shown(std::uint32_t row) const {
  const municipality_row& r = municipality_rows()[row];
  place p;
  // Dropping single bytes is sound in UTF-8, where a space byte never forms part of a longer
  // character.
  for (const char c : r.name) {
    if (c != ' ') p.name.push_back(c);
  }
  p.state = std::string(r.prefecture_name);
  p.country_code = "JP";
  p.latitude = r.latitude;
  p.longitude = r.longitude;
  p.zone = "Asia/Tokyo";
  return p;
}

std::optional<std::uint32_t> municipality_index::named_near(std::u32string_view key,
                                                            double latitude, double longitude,
                                                            double max_km) const {
  std::optional<std::uint32_t> best;
  double best_km = max_km;
  // The rows named by key, in row order.
  struct by_text {
    // equal_range compares a key number with a text in both directions, hence the two overloads.
    // Their order must be that of the sort in the constructor.
    const key_store& names;
    bool operator()(std::uint32_t k, std::u32string_view text) const { return names.at(k) < text; }
    bool operator()(std::u32string_view text, std::uint32_t k) const { return text < names.at(k); }
  };
  const auto [from, to] =
      std::equal_range(keys_sorted_.begin(), keys_sorted_.end(), key, by_text{names_});
  for (auto k = from; k != to; ++k) {
    const std::uint32_t row = key_rows_[*k];
    const entry& e = entries_[row];
    const municipality_row& r = municipality_rows()[row];
    const double km = distance_km(latitude, longitude, r.latitude, r.longitude);
    if (km > max_km) continue;
    // A smaller enumerator is a larger municipality, and size goes before distance: with max_km
    // 10, a city 8 km away beats a town at 2 km. On a full tie the earlier row stays.
    if (!best || e.size < entries_[*best].size ||
        (e.size == entries_[*best].size && km < best_km)) {
      best = row;
      best_km = km;
    }
  }
  return best;
}

void municipality_index::save(flat_writer& out) const {
  out.put(entries_);
  names_.save(out);
  regions_.save(out);
  out.put(key_rows_);
  out.put(keys_sorted_);
}

std::unique_ptr<municipality_index> municipality_index::load(flat_reader& in) {
  constexpr std::size_t most_keys = 1 << 22;
  // The unbuilt constructor leaves the arrays empty instead of building them from the table. It is
  // private, which rules out make_unique.
  std::unique_ptr<municipality_index> index(new municipality_index(unbuilt{}));
  // The arrays are taken in the order save put them, and valid() comes last because it compares
  // their sizes with one another.
  if (!in.take(index->entries_, municipality_rows().size()) || !index->names_.load(in) ||
      !index->regions_.load(in) || !in.take(index->key_rows_, most_keys) ||
      !in.take(index->keys_sorted_, most_keys) || !index->valid()) {
    return nullptr;
  }
  return index;
}

// search, shown and named_near index without checks of their own, so each stored range and number
// has to be within bounds here.
bool municipality_index::valid() const {
  if (entries_.size() != municipality_rows().size() || key_rows_.size() != names_.size() ||
      keys_sorted_.size() != names_.size()) {
    return false;
  }
  // village is the last enumerator and so the upper bound for size; a class added after it would
  // be refused until this test changes.
  for (const entry& e : entries_) {
    if (e.names_begin > e.names_end || e.names_end > names_.size() ||
        e.regions_begin > e.regions_end || e.regions_end > regions_.size() ||
        e.size > municipality_class::village) {
      return false;
    }
  }
  const auto in_rows = [this](std::uint32_t row) { return row < entries_.size(); };
  const auto in_keys = [this](std::uint32_t k) { return k < names_.size(); };
  return std::all_of(key_rows_.begin(), key_rows_.end(), in_rows) &&
         std::all_of(keys_sorted_.begin(), keys_sorted_.end(), in_keys);
}

const municipality_index& japanese_municipalities() {
  // Never destroyed: a gazetteer still loading in the background at exit
  // may be writing it to the cache while the statics are torn down.
  static const municipality_index& index = *new municipality_index;
  return index;
}

}  // namespace tovalin::places
