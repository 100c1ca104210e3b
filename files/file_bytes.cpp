/*
 * Reads a regular file whole into a string under a size limit, and writes a run of bytes out
 * whole. read_file_bytes opens the path and hands the descriptor to read_open_file, which checks
 * type and size with fstat before it reads. Refusals and failures come back as a file_read built
 * by refused or failed_call, with no bytes in it; write_all reports through its bool and errno
 * instead.
 */
#include "files/file_bytes.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace tovalin {

namespace {

file_read refused(read_status status, file_reason reason, const std::string& why,
                  int system_error = 0) {
  file_read result;
  result.status = status;
  result.reason = reason;
  result.why = why;
  result.system_error = system_error;
  return result;
}

file_read failed_call(file_reason reason, int error) {
  return refused(read_status::failed, reason, std::strerror(error), error);
}

// "1048576 bytes (1 MiB)"; the unit in brackets only when the limit is a
// whole number of them.
std::string limit_text(std::size_t max_bytes) {
  std::string text = std::to_string(max_bytes) + " bytes";
  constexpr std::size_t kib = 1024, mib = kib * kib;
  // MiB is tried first: 1572864 is no whole number of MiB, so it falls through to "(1536 KiB)",
  // and 1000 gets no bracket. Zero divides evenly by both, hence the explicit test.
  if (max_bytes != 0 && max_bytes % mib == 0)
    return text + " (" + std::to_string(max_bytes / mib) + " MiB)";
  if (max_bytes != 0 && max_bytes % kib == 0)
    return text + " (" + std::to_string(max_bytes / kib) + " KiB)";
  return text;
}

std::string too_large_text(long long size, std::size_t max_bytes) {
  return std::to_string(size) + " bytes, larger than the limit of " + limit_text(max_bytes);
}

}  // namespace

file_descriptor::~file_descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

void file_descriptor::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

file_read read_file_bytes(const std::string& path, std::size_t max_bytes) {
  // O_NONBLOCK: opening a FIFO with no writer returns at once instead of
  // waiting for one; fstat then refuses it before any read.
  const file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    // Copied at once, since building the strings below may change errno.
    const int error = errno;
    if (error == ENOENT) {
      return refused(read_status::missing, file_reason::missing, "no such file", error);
    }
    return refused(read_status::cannot_open, file_reason::unreadable, std::strerror(error), error);
  }
  return read_open_file(fd.get(), max_bytes);
}

file_read read_open_file(int fd, std::size_t max_bytes) {
  file_read result;
  if (::fstat(fd, &result.info) != 0) return failed_call(file_reason::unreadable, errno);
  if (!S_ISREG(result.info.st_mode)) {
    return refused(read_status::failed, file_reason::not_a_file, "not a regular file");
  }
  // A file of exactly max_bytes passes.
  if (static_cast<unsigned long long>(result.info.st_size) > max_bytes) {
    return refused(read_status::failed, file_reason::too_large,
                   too_large_text(result.info.st_size, max_bytes));
  }
  result.bytes.reserve(static_cast<std::size_t>(result.info.st_size));
  char buffer[1 << 16];
  for (off_t offset = 0;;) {
    // pread takes its own offset, so the read starts at byte 0 wherever the descriptor's position
    // stands, and leaves that position alone.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed_call(file_reason::unreadable, errno);
    // End of file decides the length, not st_size: a file that changed size since fstat can give a
    // count of bytes other than info.st_size.
    if (n == 0) break;
    result.bytes.append(buffer, static_cast<std::size_t>(n));
    offset += n;
    // A file still growing while it is read is held to the same limit.
    if (result.bytes.size() > max_bytes) {
      return refused(
          read_status::failed, file_reason::too_large,
          too_large_text(static_cast<long long>(result.bytes.size()), max_bytes) + " and growing");
    }
  }
  result.status = read_status::ok;
  return result;
}

bool write_all(int fd, std::string_view bytes, const file_calls& calls) {
  while (!bytes.empty()) {
    const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of nothing sets no errno, and trying again could loop forever, so it is made a
    // failure with a definite error.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    // A short write is normal: if 4 of 10 bytes are taken, the next round offers the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace tovalin
