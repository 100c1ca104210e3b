#include "places/summits.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "places/key_match.h"
#include "places/key_store.h"
#include "places/search_key.h"
#include "places/summits_table.h"

namespace tovalin::places {

namespace {

// The keys of one summit: its whole name, the name before the angle
// brackets and the one inside them, the same of its reading, and the
// reading's romaji.
struct summit_keys {
  std::vector<std::u32string> names;
  std::u32string prefectures;  // the key of all its prefectures, for the comma's filter
};

void add_key(std::vector<std::u32string>& keys, std::u32string key) {
  if (key.empty() || std::find(keys.begin(), keys.end(), key) != keys.end()) return;
  keys.push_back(std::move(key));
}

// "富士山<剣ヶ峯>" as {"富士山<剣ヶ峯>", "富士山", "剣ヶ峯"}.
std::vector<std::string_view> name_parts(std::string_view text) {
  std::vector<std::string_view> parts = {text};
  const std::size_t open = text.find('<');
  const std::size_t close = text.find('>', open);
  if (open != std::string_view::npos && close != std::string_view::npos) {
    parts.push_back(text.substr(0, open));
    parts.push_back(text.substr(open + 1, close - open - 1));
  }
  return parts;
}

const std::vector<summit_keys>& all_keys() {
  // Never destroyed: a search in the background may outlive the statics.
  static const std::vector<summit_keys>& keys = *new std::vector<summit_keys>([] {
    std::vector<summit_keys> all;
    all.reserve(summit_rows().size());
    for (const summit_row& row : summit_rows()) {
      summit_keys k;
      for (const std::string_view part : name_parts(row.name)) add_key(k.names, search_key(part));
      for (const std::string_view part : name_parts(row.reading)) {
        const std::u32string key = search_key(part);
        add_key(k.names, key);
        if (std::optional<std::u32string> romaji = romaji_key(key)) add_key(k.names, *romaji);
      }
      k.prefectures = search_key(row.prefectures);
      all.push_back(std::move(k));
    }
    return all;
  }());
  return keys;
}

// Whether one of the summit's prefectures begins with every narrowing part
// ("鳥取" meets 鳥取県; the joined key holds each prefecture's key in turn).
bool in_prefectures(const summit_keys& k, const std::vector<std::u32string>& narrowing) {
  return std::all_of(narrowing.begin(), narrowing.end(), [&k](const std::u32string& part) {
    return k.prefectures.find(part) != std::u32string::npos;
  });
}

summit summit_of(const summit_row& row, match_kind match) {
  return {row.name, row.reading, row.prefectures, row.latitude, row.longitude, row.height_m, match};
}

}  // namespace

std::vector<summit> find_summits(std::string_view query, std::size_t limit) {
  const std::vector<std::string> parts = query_parts(query);
  std::vector<typed_key> typed;
  {
    std::u32string key = search_key(parts[0]);
    if (key.empty()) return {};
    std::optional<std::u32string> romaji = romaji_key(key);
    typed.emplace_back(std::move(key));
    if (romaji) typed.emplace_back(std::move(*romaji));
  }
  std::vector<std::u32string> narrowing;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::u32string key = search_key(parts[i]);
    if (!key.empty()) narrowing.push_back(std::move(key));
  }
  const std::vector<summit_keys>& keys = all_keys();
  const std::span<const summit_row> rows = summit_rows();
  std::vector<summit> found;
  for (const bool near : {false, true}) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!in_prefectures(keys[i], narrowing)) continue;
      std::optional<match_kind> best;
      for (const typed_key& t : typed) {
        for (const std::u32string& key : keys[i].names) {
          const std::optional<match_kind> m = match_key(t, key, code_point_bits(key), near);
          if (m && (!best || *m < *best)) best = m;
        }
      }
      if (best && (near || *best != match_kind::near)) found.push_back(summit_of(rows[i], *best));
    }
    if (!found.empty()) break;
  }
  std::stable_sort(found.begin(), found.end(), [](const summit& a, const summit& b) {
    return std::tie(a.match, b.height_m) < std::tie(b.match, a.height_m);
  });
  if (found.size() > limit) found.resize(limit);
  return found;
}

std::size_t summit_count() {
  return summit_rows().size();
}

std::string summit_line(const summit& s) {
  std::string height = std::to_string(static_cast<long long>(s.height_m));
  return s.name + " " + height + " m (" + s.prefectures + ")";
}

}  // namespace tovalin::places
