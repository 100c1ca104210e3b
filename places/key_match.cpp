/*
 * Ranks stored keys against typed ones as exact, prefix or near, and checks the parts typed after
 * commas. match_key runs its cheap tests first, the direct comparison and then the code point
 * bits, and leaves the edit distance of near_prefix for last. A typed_key holds its bits and edit
 * allowance ready, so best_match can go through a range of a key_store without working them out
 * again.
 */
#include "places/key_match.h"

#include <algorithm>
#include <bit>

#include "places/key_store.h"

namespace tovalin::places {

namespace {

constexpr std::size_t longest_near_query = 48;

// Whether some prefix of key lies within `edits` edits of query: Levenshtein
// distances row by row over the query, the columns those of key's prefixes,
// given up as soon as a whole row exceeds the bound.
bool near_prefix(std::u32string_view query, std::u32string_view key, int edits) {
  // A prefix more than `edits` longer than the query is out of reach, so the columns stop there:
  // at most 48 + 2 + 1 = 51, the width of the rows.
  const std::size_t columns = std::min(key.size(), query.size() + edits) + 1;
  int rows[2][longest_near_query + 3] = {};
  int* previous = rows[0];
  int* current = rows[1];
  for (std::size_t j = 0; j < columns; ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= query.size(); ++i) {
    current[0] = static_cast<int>(i);
    int row_best = current[0];
    for (std::size_t j = 1; j < columns; ++j) {
      const int replace = previous[j - 1] + (query[i - 1] == key[j - 1] ? 0 : 1);
      current[j] = std::min({replace, previous[j] + 1, current[j - 1] + 1});
      row_best = std::min(row_best, current[j]);
    }
    // The smallest value of a row never falls in a later one, so the bound cannot be met again.
    if (row_best > edits) return false;
    std::swap(previous, current);
  }
  // The last swap left the query's final row in previous. Its smallest value is the distance to
  // the closest prefix: "kyotp" against "kyoto" gives 1.
  return *std::min_element(previous, previous + columns) <= edits;
}

}  // namespace

int allowed_edits(std::size_t query_length) {
  if (query_length < 4 || query_length > longest_near_query) return 0;
  return query_length < 8 ? 1 : 2;
}

// bits and edits read the member text, not the moved-from t, so text must stay declared before
// them.
typed_key::typed_key(std::u32string t)
    : text(std::move(t)), bits(code_point_bits(text)), edits(allowed_edits(text.size())) {}

std::optional<match_kind> match_key(const typed_key& typed, std::u32string_view key,
                                    std::uint64_t key_bits, bool near_too) {
  const std::u32string_view query = typed.text;
  if (query.empty()) return std::nullopt;
  if (key.substr(0, query.size()) == query) {
    return key.size() == query.size() ? match_kind::exact : match_kind::prefix;
  }
  if (!near_too || typed.edits == 0) return std::nullopt;
  // Each code point of the query that the key lacks costs an edit.
  if (std::popcount(typed.bits & ~key_bits) > typed.edits) return std::nullopt;
  // Code points may share a bit, so the count above can fall short of those missing; what passes
  // it still needs the real distance.
  if (near_prefix(query, key, typed.edits)) return match_kind::near;
  return std::nullopt;
}

std::optional<match_kind> match_key(std::u32string_view query, std::u32string_view key) {
  return match_key(typed_key(std::u32string(query)), key, code_point_bits(key));
}

std::optional<match_kind> best_match(const std::vector<typed_key>& typed, const key_store& store,
                                     std::uint32_t begin, std::uint32_t end, bool near_too) {
  std::optional<match_kind> best;
  for (std::uint32_t k = begin; k < end; ++k) {
    for (const typed_key& t : typed) {
      const std::optional<match_kind> m = match_key(t, store.at(k), store.bits(k), near_too);
      if (m && (!best || *m < *best)) best = m;
    }
  }
  return best;
}

bool begins_each(const std::vector<std::vector<std::u32string>>& parts, const key_store& store,
                 std::uint32_t begin, std::uint32_t end) {
  for (const std::vector<std::u32string>& typed : parts) {
    bool found = typed.empty();
    for (std::uint32_t k = begin; k < end && !found; ++k) {
      for (const std::u32string& t : typed) found = found || store.at(k).starts_with(t);
    }
    if (!found) return false;
  }
  return true;
}

std::vector<std::string> query_parts(std::string_view query) {
  std::vector<std::string> parts(1);
  // Bytes are copied singly, as a comma's UTF-8 sequence cannot begin inside another character.
  // "a," gives "a" and an empty part.
  for (std::size_t i = 0; i < query.size();) {
    std::size_t comma = 0;
    for (const std::string_view c : {",", "\xEF\xBC\x8C", "\xE3\x80\x81"}) {  // , ， 、
      if (query.substr(i, c.size()) == c) comma = c.size();
    }
    if (comma > 0) {
      parts.emplace_back();
      i += comma;
    } else {
      parts.back().push_back(query[i++]);
    }
  }
  return parts;
}

}  // namespace tovalin::places
