/*
 * Reads a candidate icon file whole and lets its bytes through only after checking their
 * structure. The reader takes the size limit and reports a status. A file that is absent or cannot
 * be opened gives an error with the system's reason, and every other refusal, including failed
 * validation, gives the one "not an icon" message.
 */
#include "app/icon_file.h"

#include <cstdint>
#include <cstring>

#include "files/file_bytes.h"
#include "files/file_error.h"

namespace tovalin {

namespace {

constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;

// Builds the value from the highest byte down, so bytes 01 02 give 0x0201. It checks no bounds:
// the caller must know that at + bytes lies within b.
std::uint32_t little_endian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
  return value;
}

platform_error not_an_icon(const std::string& file_name) {
  return platform_error(file_name + " はアイコン ファイルではありません");
}

}  // namespace

bool is_icon_data(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < directory_size) return false;
  const std::uint32_t reserved = little_endian(bytes, 0, 2);
  const std::uint32_t type = little_endian(bytes, 2, 2);  // 1: icon
  const std::uint32_t count = little_endian(bytes, 4, 2);
  if (reserved != 0 || type != 1 || count == 0) return false;
  // The whole directory must be present before the loop reads entries: two images need 6 + 2 * 16
  // = 38 bytes.
  if (bytes.size() < directory_size + count * entry_size) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = directory_size + i * entry_size;
    const std::uint64_t size = little_endian(bytes, entry + 8, 4);
    const std::uint64_t offset = little_endian(bytes, entry + 12, 4);
    // Both numbers come from the file, so they are added in 64 bits, where two 32-bit values
    // cannot wrap round to a small sum.
    if (size == 0 || offset + size > bytes.size()) return false;
  }
  return true;
}

std::vector<unsigned char> read_icon_file(const std::string& file_name) {
  const file_read file = read_file_bytes(file_name, largest_icon_file);
  if (file.status == read_status::missing || file.status == read_status::cannot_open) {
    throw platform_error(file_name + " を開けません (" + std::strerror(file.system_error) + ")");
  }
  // Anything else that is not a whole regular file within the limit is not an icon.
  if (file.status != read_status::ok) throw not_an_icon(file_name);
  // As bytes of the same type, copied whole rather than converted one by one.
  const auto* data = reinterpret_cast<const unsigned char*>(file.bytes.data());
  std::vector<unsigned char> bytes(data, data + file.bytes.size());
  if (!is_icon_data(bytes)) throw not_an_icon(file_name);
  return bytes;
}

}  // namespace tovalin
