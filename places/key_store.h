#pragma once
// Search keys kept one after another in one buffer, each with a summary of
// its code points that lets most near-miss comparisons be skipped: the
// gazetteer's ~80,000 keys scanned in a few milliseconds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    return std::u32string_view(text_).substr(begin, ends_[i] - begin);
  }
  std::uint64_t bits(std::uint32_t i) const { return bits_[i]; }

 private:
  std::u32string text_;
  std::vector<std::uint32_t> ends_;  // where each key ends in text_
  std::vector<std::uint64_t> bits_;
};

}  // namespace tovalin::places
