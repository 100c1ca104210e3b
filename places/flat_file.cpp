/*
 * Reads back the element counts that precede each array and digests byte strings. A failed count
 * clears ok_, which makes every later take fail as well.
 */
#include "places/flat_file.h"

#include <bit>

namespace tovalin::places {

// Leaves rest_ at the first element; take() then removes the elements and their padding.
std::size_t flat_reader::take_count(std::size_t element_size, std::size_t max_count) {
  std::uint64_t count = 0;
  if (!ok_ || rest_.size() < sizeof count) {
    ok_ = false;
    return 0;
  }
  std::memcpy(&count, rest_.data(), sizeof count);
  rest_.remove_prefix(sizeof count);
  // Compared before multiplying, so that no count overflows the size.
  if (count > max_count || count > rest_.size() / element_size ||
      padded(count * element_size) > rest_.size()) {
    ok_ = false;
    return 0;
  }
  return static_cast<std::size_t>(count);
}

std::uint64_t bytes_digest(std::string_view bytes) {
  constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
  // Different seeds keep equal words in different lanes from giving equal lanes.
  std::uint64_t lanes[4] = {1, 2, 3, 4};
  std::size_t i = 0;
  for (; i + 32 <= bytes.size(); i += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i + 8 * lane, sizeof word);
      lanes[lane] = std::rotl((lanes[lane] ^ word) * multiplier, 29);
    }
  }
  // Starting from the length; of 40 bytes, 32 went through the lanes and the last 8 are mixed in
  // singly.
  std::uint64_t digest = bytes.size();
  for (; i < bytes.size(); ++i)
    digest = (digest ^ static_cast<unsigned char>(bytes[i])) * multiplier;
  for (const std::uint64_t lane : lanes) digest = std::rotl((digest ^ lane) * multiplier, 31);
  return digest;
}

}  // namespace tovalin::places
