#pragma once
// A whole file's bytes: a regular file read from disk, bounded in size, and
// bytes written out whole.

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_calls.h"
#include "files/file_error.h"

namespace tovalin {

enum class read_status {
  ok,
  missing,      // no file of that name
  cannot_open,  // the open failed for another reason
  failed,       // opened, then refused or failed (see reason)
};

struct file_read {
  read_status status = read_status::failed;
  std::string bytes;                             // empty unless ok
  struct stat info {};                           // valid when ok
  file_reason reason = file_reason::unreadable;  // unless ok
  std::string why;                               // English, unless ok: "not a regular file"
  int system_error = 0;                          // errno of the failed call; 0 when refused
};

// Reads a whole regular file of at most max_bytes. A FIFO or a device of
// that name neither blocks the open nor is read (not_a_file); the size is
// checked before a byte is read, and again while reading a file that grows
// (too_large, "<size> bytes, larger than the limit of <max_bytes> bytes",
// followed by " (1 MiB)" or " (512 KiB)" for a whole number of either, and
// by " and growing" for a file that grew). Never throws for the file.
file_read read_file_bytes(const std::string& path, std::size_t max_bytes);

// The same from a descriptor open for reading.
file_read read_open_file(int fd, std::size_t max_bytes);

// Owns a descriptor and closes it when it goes, however the work ends.
class file_descriptor {
 public:
  explicit file_descriptor(int fd = -1) : fd_(fd) {}
  ~file_descriptor();
  file_descriptor(const file_descriptor&) = delete;
  file_descriptor& operator=(const file_descriptor&) = delete;
  // -1 when none.
  int get() const { return fd_; }
  // Closes the one held, if any, and holds fd.
  void reset(int fd);

 private:
  int fd_;
};

// Writes every byte to fd, again after an interrupted call. False on a
// failure, errno telling which (EIO when the system wrote nothing and named
// no error), through calls.write.
bool write_all(int fd, std::string_view bytes, const file_calls& calls = system_file_calls);

}  // namespace tovalin
