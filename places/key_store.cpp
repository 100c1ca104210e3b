#include "places/key_store.h"

#include <algorithm>

#include "places/flat_file.h"

namespace tovalin::places {

std::uint64_t code_point_bits(std::u32string_view key) {
  std::uint64_t bits = 0;
  for (const char32_t c : key) {
    // Fibonacci hashing: the top 6 bits of the product spread neighbouring
    // code points (a to z, the kana) over different bits.
    bits |= std::uint64_t{1} << ((static_cast<std::uint32_t>(c) * 2654435769u) >> 26);
  }
  return bits;
}

std::uint32_t key_store::add(std::u32string_view key) {
  text_.append(std::span<const char32_t>(key.data(), key.size()));
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  bits_.push_back(code_point_bits(key));
  return size() - 1;
}

void key_store::save(flat_writer& out) const {
  out.put(text_);
  out.put(ends_);
  out.put(bits_);
}

bool key_store::load(flat_reader& in) {
  // Far above the gazetteer's ~100,000 keys of ~10 code points.
  constexpr std::size_t most_keys = 1 << 22, most_text = 1 << 26;
  if (!in.take(text_, most_text) || !in.take(ends_, most_keys) || !in.take(bits_, most_keys)) {
    return false;
  }
  return bits_.size() == ends_.size() && std::is_sorted(ends_.begin(), ends_.end()) &&
         (ends_.empty() ? text_.empty() : ends_.back() == text_.size());
}

}  // namespace tovalin::places
