#include "places/catalogue.h"

#include <cstdint>
#include <fstream>

namespace tovalin::places {

namespace {

// The .mo layout: a header of 32-bit words (magic, revision, count, offset of
// the original strings' table, offset of the translations' table), each
// table a run of (length, offset) pairs.
constexpr std::uint32_t magic = 0x950412DE;
constexpr std::size_t header_words = 5;
// Larger than any catalogue of the data (the Japanese one is 340 KB).
constexpr std::streamoff size_limit = 64 << 20;

class reader {
 public:
  explicit reader(std::string bytes) : bytes_(std::move(bytes)) {}

  bool read_header() {
    if (bytes_.size() < header_words * 4) return false;
    swapped_ = word_at(0) != magic;
    if (swapped_ && word_at(0) != magic) return false;
    count_ = word_at(8);
    originals_ = word_at(12);
    translations_ = word_at(16);
    return true;
  }

  message_catalogue messages() const {
    message_catalogue out;
    for (std::uint32_t i = 0; i < count_; ++i) {
      const std::string_view key = string_at(originals_ + 8 * std::size_t{i});
      const std::string_view text = string_at(translations_ + 8 * std::size_t{i});
      if (key.empty() || text.empty()) continue;  // the header entry, or a bad offset
      // A key with plural forms is "one\0many"; its first form stands.
      out.emplace(key.substr(0, key.find('\0')), text.substr(0, text.find('\0')));
    }
    return out;
  }

 private:
  std::uint32_t word_at(std::size_t at) const {
    if (at + 4 > bytes_.size()) return 0;
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) {
      const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + k]));
      w |= byte << (swapped_ ? 8 * (3 - k) : 8 * k);
    }
    return w;
  }

  // The string of a (length, offset) pair; empty when it lies outside the file.
  std::string_view string_at(std::size_t pair) const {
    const std::size_t length = word_at(pair);
    const std::size_t offset = word_at(pair + 4);
    if (pair + 8 > bytes_.size() || offset > bytes_.size() || length > bytes_.size() - offset) {
      return {};
    }
    return std::string_view(bytes_).substr(offset, length);
  }

  std::string bytes_;
  bool swapped_ = false;
  std::uint32_t count_ = 0, originals_ = 0, translations_ = 0;
};

}  // namespace

message_catalogue read_catalogue(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > size_limit) return {};
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) return {};
  reader r(std::move(bytes));
  if (!r.read_header()) return {};
  return r.messages();
}

std::string_view translation(const message_catalogue& catalogue, const std::string& key) {
  const auto found = catalogue.find(key);
  return found == catalogue.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace tovalin::places
