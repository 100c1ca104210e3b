#pragma once
// The sites file's bytes on disk: reading them whole, and replacing them.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace tovalin {

enum class read_status { ok, missing, failed };

struct file_read {
  read_status status = read_status::failed;
  std::string bytes;    // empty unless ok
  struct stat info {};  // valid when ok
};

// Reads a whole regular file. A FIFO of that name does not block the open;
// anything but a regular file counts as failed.
file_read read_file_bytes(const std::string& path);

// Replaces the file at path by content. old is what read_file_bytes gave for
// it (its mode and owner go to the new file). Throws
// platform_error(failure_message) when the file cannot be written.
void replace_file(const std::string& path, std::string_view content, const file_read& old,
                  const std::string& failure_message);

}  // namespace tovalin
