#include "places/place_ranking.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>

#include "places/search_key.h"
#include "places/utf8.h"

namespace tovalin::places {

namespace {

bool is_japanese_script(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
         (c >= 0x3400 && c <= 0x9FFF) ||  // CJK ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFF01 && c <= 0xFF9F);    // full-width forms, half-width katakana
}

// A place with what ranks it.
struct ranked {
  place shown;
  bool abroad;
  int size;
  int source;          // 0 municipality, 1 GeoNames
  std::int64_t order;  // row, or minus the population
};

bool comes_before(const ranked& a, const ranked& b, bool japan_comes_first) {
  const bool a_later = japan_comes_first && a.abroad;
  const bool b_later = japan_comes_first && b.abroad;
  return std::tie(a_later, a.shown.match, a.size, a.source, a.order, a.shown.name) <
         std::tie(b_later, b.shown.match, b.size, b.source, b.order, b.shown.name);
}

int size_of_population(std::uint32_t population) {
  if (population >= 500000) return 0;
  return population >= 50000 ? 1 : 4;
}

// The municipality a GeoNames place of Japan is, if any: one of its name's
// keys (as written, without 市 or -shi) names a municipality nearby.
std::optional<std::uint32_t> municipality_of(const municipality_index& municipalities,
                                             const place& p) {
  if (p.country_code != "JP") return std::nullopt;
  const std::u32string key = search_key(p.name);
  std::vector<std::u32string> keys = {key};
  if (std::optional<std::u32string> bare = without_municipal_suffix(key)) keys.push_back(*bare);
  if (std::optional<std::u32string> bare = without_romanised_suffix(p.name)) keys.push_back(*bare);
  for (const std::u32string& k : keys) {
    if (std::optional<std::uint32_t> row =
            municipalities.named_near(k, p.latitude, p.longitude, same_place_km)) {
      return row;
    }
  }
  return std::nullopt;
}

}  // namespace

bool japan_first(std::string_view query, std::string_view language) {
  if (language == "ja" || language.starts_with("ja_")) return true;
  const std::u32string text = decode_utf8(query);
  return std::any_of(text.begin(), text.end(), is_japanese_script);
}

std::vector<place> search_both(const municipality_index& municipalities,
                               const place_index& world_index, const parsed_query& query,
                               bool japan_comes_first, const std::string& country,
                               std::size_t limit) {
  if (query.name.empty() || limit == 0) return {};
  // Near misses only when no name of either source matches, so that a slip
  // never stands beside a name typed right; the world's are sought only
  // then, being the dearest part of a search.
  std::vector<municipality_match> found = municipalities.search(query, false);
  // More than limit: GeoNames' places of Japan that are municipalities go.
  constexpr std::size_t duplicates_room = 40;
  std::vector<place> world = world_index.search(query, limit + duplicates_room, found.empty());
  const bool world_near = !world.empty() && world.front().match == match_kind::near;
  if (found.empty() && (world.empty() || world_near)) found = municipalities.search(query, true);

  std::vector<ranked> all;
  all.reserve(found.size() + world.size());
  const auto add_municipality = [&](std::uint32_t row, match_kind match) {
    ranked r{municipalities.shown(row), false, static_cast<int>(municipalities.size_class(row)), 0,
             row};
    r.shown.country = country;
    r.shown.match = match;
    all.push_back(std::move(r));
  };
  for (const municipality_match& m : found) add_municipality(m.row, m.match);
  for (place& p : world) {
    if (const std::optional<std::uint32_t> row = municipality_of(municipalities, p)) {
      // Held already: kept once, as the municipality, with the population
      // GeoNames knows for it.
      const auto held = std::find_if(all.begin(), all.end(), [&](const ranked& r) {
        return r.source == 0 && r.order == *row;
      });
      if (held == all.end()) {
        add_municipality(*row, p.match);
        all.back().shown.population = p.population;
      } else if (held->shown.population == 0) {
        held->shown.population = p.population;
      }
      continue;
    }
    const int size = size_of_population(p.population);
    const std::int64_t order = -static_cast<std::int64_t>(p.population);
    const bool abroad = p.country_code != "JP";
    all.push_back({std::move(p), abroad, size, 1, order});
  }
  const std::size_t kept = std::min(limit, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(),
                    [japan_comes_first](const ranked& a, const ranked& b) {
                      return comes_before(a, b, japan_comes_first);
                    });
  std::vector<place> out;
  out.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) out.push_back(std::move(all[i].shown));
  return out;
}

std::string listed_name(const place& p) {
  if (p.country_code != "JP" || p.state.empty() || p.state == p.name) return p.name;
  return p.name + "\xEF\xBC\x88" + p.state + "\xEF\xBC\x89";  // （ ）
}

}  // namespace tovalin::places
