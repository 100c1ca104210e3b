/*
 * Reads a bounded regular file into memory and writes a buffer out in full. Opening by path ends
 * in the same descriptor-based reader that a caller holding its own descriptor can use directly.
 * Failures come back as values, with nothing thrown for them here.
 */
#include "sites/file_bytes.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace tovalin {

namespace {

// Starts from a fresh result, so bytes already read are dropped on failure.
file_read refused(read_status status, sites_reason reason, const std::string& why) {
  file_read result;
  result.status = status;
  result.reason = reason;
  result.why = why;
  return result;
}

std::string too_large_text(long long size) {
  return std::to_string(size) + " bytes, larger than the limit of " +
         std::to_string(max_sites_file_bytes) + " bytes (1 MiB)";
}

}  // namespace

file_read read_file_bytes(const std::string& path) {
  // O_NONBLOCK lets a FIFO without a writer open at once, leaving the type check to reject it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT)
      return refused(read_status::missing, sites_reason::missing, "no such file");
    return refused(read_status::failed, sites_reason::unreadable, std::strerror(error));
  }
  file_read result = read_open_file(fd);
  ::close(fd);
  return result;
}

file_read read_open_file(int fd) {
  file_read result;
  if (::fstat(fd, &result.info) != 0) {
    return refused(read_status::failed, sites_reason::unreadable, std::strerror(errno));
  }
  if (!S_ISREG(result.info.st_mode)) {
    return refused(read_status::failed, sites_reason::not_a_file, "not a regular file");
  }
  // Exactly 1048576 bytes pass; 1048577 are refused.
  if (static_cast<unsigned long long>(result.info.st_size) > max_sites_file_bytes) {
    return refused(read_status::failed, sites_reason::too_large,
                   too_large_text(result.info.st_size));
  }
  result.bytes.reserve(static_cast<std::size_t>(result.info.st_size));
  char buffer[1 << 16];
  // pread takes its own offset, so reading starts at byte 0 and leaves the descriptor's position
  // unmoved.
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refused(read_status::failed, sites_reason::unreadable, std::strerror(errno));
    if (n == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(n));
    offset += n;
    // A file still growing while it is read is held to the same limit.
    if (result.bytes.size() > max_sites_file_bytes) {
      return refused(read_status::failed, sites_reason::too_large,
                     too_large_text(static_cast<long long>(result.bytes.size())) + " and growing");
    }
  }
  result.status = read_status::ok;
  return result;
}

// A short write continues with the rest: if 60 of 100 bytes go out, the next call gets 40. Empty
// input succeeds without a call.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A zero return sets no errno, so callers would otherwise report a stale error.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace tovalin
