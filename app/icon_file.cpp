#include "app/icon_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sites/errors.h"

namespace tovalin {

namespace {

constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;
constexpr std::size_t largest_icon_file = 16 * 1024 * 1024;

std::uint32_t little_endian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
  return value;
}

}  // namespace

bool is_icon_data(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < directory_size) return false;
  const std::uint32_t reserved = little_endian(bytes, 0, 2);
  const std::uint32_t type = little_endian(bytes, 2, 2);  // 1: icon
  const std::uint32_t count = little_endian(bytes, 4, 2);
  if (reserved != 0 || type != 1 || count == 0) return false;
  if (bytes.size() < directory_size + count * entry_size) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = directory_size + i * entry_size;
    const std::uint64_t size = little_endian(bytes, entry + 8, 4);
    const std::uint64_t offset = little_endian(bytes, entry + 12, 4);
    if (size == 0 || offset + size > bytes.size()) return false;
  }
  return true;
}

std::vector<unsigned char> read_icon_file(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) {
    throw platform_error(file_name + " を開けません (" + std::strerror(errno) + ")");
  }
  std::vector<unsigned char> bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > largest_icon_file) break;
  }
  if (in.bad() || !is_icon_data(bytes)) {
    throw platform_error(file_name + " はアイコン ファイルではありません");
  }
  return bytes;
}

}  // namespace tovalin
