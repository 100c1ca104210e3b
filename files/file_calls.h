#pragma once
// The system calls that put a new file's bytes on disk and in place, as a
// table the writers take from their options: the program passes the
// system's own, a test one whose call fails, to see each failure reported
// and the old file left whole.

#include <sys/types.h>

#include <cstddef>

namespace tovalin {

struct file_calls {
  ssize_t (*write)(int fd, const void* bytes, std::size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

// ::write, ::fsync, ::close and ::rename.
extern const file_calls system_file_calls;

}  // namespace tovalin
