#pragma once
// Search keys kept one after another in one buffer, each with a summary of
// its code points that lets most near-miss comparisons be skipped: the
// gazetteer's ~80,000 keys scanned in a few milliseconds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "places/flat_file.h"

namespace tovalin::places {

// One bit per code point, by a hash of it: a key lacking a bit of the
// query lacks that code point.
std::uint64_t code_point_bits(std::u32string_view key);

class key_store {
 public:
  // Adds key and returns its number.
  std::uint32_t add(std::u32string_view key);
  std::uint32_t size() const { return static_cast<std::uint32_t>(ends_.size()); }
  std::u32string_view at(std::uint32_t i) const {
    const std::uint32_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::u32string_view(text_.data() + begin, ends_[i] - begin);
  }
  std::uint64_t bits(std::uint32_t i) const { return bits_[i]; }

  void save(flat_writer& out) const;
  // The keys save wrote; false, with the store in no useful state, when
  // they are not a store's (ends out of order or beyond the text).
  bool load(flat_reader& in);

 private:
  flat_array<char32_t> text_;
  flat_array<std::uint32_t> ends_;  // where each key ends in text_
  flat_array<std::uint64_t> bits_;
};

}  // namespace tovalin::places
