#include "app/icon_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "sites/errors.h"

namespace tovalin {

namespace {

constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;

std::uint32_t little_endian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
  return value;
}

// Closes the descriptor when the read ends, however it ends.
class file_descriptor {
 public:
  explicit file_descriptor(int fd) : fd_(fd) {}
  ~file_descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  file_descriptor(const file_descriptor&) = delete;
  file_descriptor& operator=(const file_descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

platform_error not_an_icon(const std::string& file_name) {
  return platform_error(file_name + " はアイコン ファイルではありません");
}

// Reads to the end of a regular file, one byte past the limit at most (so a
// file that grew while being read is still seen as too large). False on a
// read error.
bool read_up_to_limit(int fd, std::vector<unsigned char>& bytes) {
  unsigned char buffer[65536];
  while (bytes.size() <= largest_icon_file) {
    const std::size_t wanted = std::min(sizeof buffer, largest_icon_file + 1 - bytes.size());
    const ssize_t got = ::read(fd, buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return true;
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
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of
  // waiting for one; fstat then refuses it before any read.
  const file_descriptor fd(::open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    throw platform_error(file_name + " を開けません (" + std::strerror(errno) + ")");
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > largest_icon_file) {
    throw not_an_icon(file_name);
  }
  std::vector<unsigned char> bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  if (!read_up_to_limit(fd.get(), bytes) || bytes.size() > largest_icon_file ||
      !is_icon_data(bytes)) {
    throw not_an_icon(file_name);
  }
  return bytes;
}

}  // namespace tovalin
