#include "sites/file_bytes.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "sites/errors.h"

namespace tovalin {

namespace {

bool write_all_at(int fd, std::string_view data, off_t offset) {
  while (!data.empty()) {
    const ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// The process umask, read without changing it (umask() itself would race with
// other threads creating files). Linux shows it in /proc/self/status.
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
  }
  return 022;
}

void sync_directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // durability of the rename only; the file is already complete
  ::close(fd);
}

// A complete new file next to the old one, then rename() over it, so the old
// file stays whole until the new one is. False when the folder will not take
// a new file or the rename fails; throws when the new file cannot be written
// (a full disk), since overwriting in place would then fail as well.
bool replace_by_rename(const std::string& path, std::string_view content, const struct stat* old,
                       const std::string& message) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Keep the owner when root rewrites someone else's file. Owner first:
  // chown clears set-id bits that the chmod below restores.
  if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // An ordinary user cannot give files away; the file becomes theirs, as
    // any editor would leave it.
  }
  const mode_t mode = old ? (old->st_mode & 07777) : (0666 & ~current_umask());
  bool ok = ::fchmod(fd, mode) == 0 && write_all_at(fd, content, 0) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    throw platform_error(message);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  sync_directory_of(path);
  return true;
}

// Overwrites the file through its own descriptor: for a folder that will not
// take a new file, a bind-mounted file (rename gives EBUSY) and a symlink
// (written through rather than replaced by a plain file). The new bytes go
// over the old ones before the size is cut, and if a write fails the old
// bytes are put back as far as the disk allows.
void overwrite_in_place(const std::string& path, std::string_view content,
                        std::string_view old_content, bool existed, const std::string& message) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (existed ? 0 : O_CREAT), 0666);
  if (fd < 0) throw platform_error(message);
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    ok = write_all_at(fd, content, 0) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 &&
         ::fsync(fd) == 0;
    if (!ok && existed) {
      (void)(write_all_at(fd, old_content, 0) &&
             ::ftruncate(fd, static_cast<off_t>(old_content.size())) == 0);
    }
  }
  ok = (::close(fd) == 0) && ok;
  if (!ok) throw platform_error(message);
}

}  // namespace

file_read read_file_bytes(const std::string& path) {
  file_read result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.status = errno == ENOENT ? read_status::missing : read_status::failed;
    return result;
  }
  result.status = read_status::ok;
  if (::fstat(fd, &result.info) != 0 || !S_ISREG(result.info.st_mode)) {
    result.status = read_status::failed;
  } else {
    if (result.info.st_size > 0)
      result.bytes.reserve(static_cast<std::size_t>(result.info.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        result.bytes.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        result.status = read_status::failed;
        break;
      }
    }
  }
  ::close(fd);
  if (result.status != read_status::ok) result.bytes.clear();
  return result;
}

void replace_file(const std::string& path, std::string_view content, const file_read& old,
                  const std::string& failure_message) {
  const bool existed = old.status == read_status::ok;
  // A symlink is written through in place: renaming over it would replace the
  // link with a plain file and leave its target stale.
  struct stat link_info;
  const bool is_symlink = ::lstat(path.c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode);
  if (!is_symlink &&
      replace_by_rename(path, content, existed ? &old.info : nullptr, failure_message)) {
    return;
  }
  overwrite_in_place(path, content, old.bytes, existed, failure_message);
}

}  // namespace tovalin
