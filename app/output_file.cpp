/*
 * Replaces a file by filling a temporary one in the same directory, flushing it to disk and
 * renaming it over the target. Each failure after creation removes the temporary file and throws
 * with the reason of the step that failed.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "sites/file_bytes.h"

namespace tovalin {

namespace {

mode_t mode_for(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  // umask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void replace_file(const std::string& path, std::string_view bytes) {
  auto failure = [&path](int error) {
    return std::runtime_error("cannot write " + path + ": " + std::strerror(error));
  };
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw failure(errno);
  const bool written =
      ::fchmod(fd, mode_for(path)) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  // Saved here because close and unlink may overwrite errno.
  const int error = errno;
  if (::close(fd) != 0 || !written) {
    const int reported = written ? errno : error;
    ::unlink(temp.c_str());
    throw failure(reported);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int reported = errno;
    ::unlink(temp.c_str());
    throw failure(reported);
  }
}

}  // namespace tovalin
