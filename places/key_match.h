#pragma once
// How well a typed key matches a name's key: the classes by which the
// gazetteer ranks its answers before population.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin::places {

class key_store;

enum class match_kind {
  exact,   // the whole name
  prefix,  // the beginning of the name
  near,    // the beginning of the name, give or take a typing slip or two
};

// Edits (a code point inserted, deleted or replaced) a near match may take:
// none for a key of up to 3 code points (two kanji are a name, not a
// slip), 1 up to 7, 2 from 8 to 48, none beyond.
int allowed_edits(std::size_t query_length);

// A typed key prepared for matching against many names.
struct typed_key {
  explicit typed_key(std::u32string text);
  std::u32string text;
  std::uint64_t bits;  // code_point_bits(text)
  int edits;           // allowed_edits(text.size())
};

// exact when key equals the typed key, prefix when key begins with it, near
// (only when near_too) when some beginning of key lies within typed.edits
// edits of it; nullopt otherwise, and for an empty typed key. key_bits is
// code_point_bits(key).
std::optional<match_kind> match_key(const typed_key& typed, std::u32string_view key,
                                    std::uint64_t key_bits, bool near_too = true);

// The same for a single pair.
std::optional<match_kind> match_key(std::u32string_view query, std::u32string_view key);

// The best match of any typed key with any of the keys numbered begin to
// end (excluded) of store; nullopt when none matches.
std::optional<match_kind> best_match(const std::vector<typed_key>& typed, const key_store& store,
                                     std::uint32_t begin, std::uint32_t end, bool near_too);

// Whether each narrowing part (the keys of one text after a comma) begins
// one of the keys numbered begin to end of store; a part without keys
// narrows nothing.
bool begins_each(const std::vector<std::vector<std::u32string>>& parts, const key_store& store,
                 std::uint32_t begin, std::uint32_t end);

// A query's name and its narrowing parts ("府中, 東京" → "府中", " 東京"),
// split at "," and at the full-width "，" and "、"; at least one part.
std::vector<std::string> query_parts(std::string_view query);

}  // namespace tovalin::places
