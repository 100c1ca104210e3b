#pragma once
// A whole file's bytes: the sites file read from disk, bounded in size, and
// bytes written out whole.

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "sites/errors.h"

namespace tovalin {

// The largest sites file read or written: 1 MiB, some ten thousand sites.
// Anything larger is refused before it is read.
inline constexpr std::size_t max_sites_file_bytes = std::size_t{1} << 20;

enum class read_status { ok, missing, failed };

struct file_read {
  read_status status = read_status::failed;
  std::string bytes;                               // empty unless ok
  struct stat info {};                             // valid when ok
  sites_reason reason = sites_reason::unreadable;  // unless ok
  std::string why;                                 // English, unless ok: "not a regular file"
};

// Reads a whole regular file of at most max_sites_file_bytes. A FIFO or a
// device of that name neither blocks the open nor is read; its size is
// checked before a byte is read.
file_read read_file_bytes(const std::string& path);

// The same from a descriptor open for reading.
file_read read_open_file(int fd);

// Writes every byte to fd, again after an interrupted call. False on a
// failure, errno telling which (EIO when the system wrote nothing and named
// no error).
bool write_all(int fd, std::string_view bytes);

}  // namespace tovalin
