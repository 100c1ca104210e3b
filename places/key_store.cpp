#include "places/key_store.h"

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
  text_.append(key);
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  bits_.push_back(code_point_bits(key));
  return size() - 1;
}

}  // namespace tovalin::places
