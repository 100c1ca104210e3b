#include "sites/file_replace.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tovalin {

namespace {

// Symbolic links are followed this far, as the kernel does.
constexpr int max_link_hops = 40;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string error_text(int error) {
  return std::strerror(error);
}

// The file a chain of symbolic links ends at (which may not exist yet).
std::string resolve_links(const std::string& path, const std::string& shown_path) {
  std::string current = path;
  for (int hop = 0; hop < max_link_hops; ++hop) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) == target.size()) break;
    target.resize(static_cast<std::size_t>(n));
    current = target.front() == '/' ? target : folder_of(current) + "/" + target;
  }
  throw sites_error(shown_path, sites_reason::not_a_file,
                    "the symbolic link cannot be followed to a file");
}

// The folder of the target, checked to take a new file.
std::string writable_folder(const std::string& target, const std::string& shown_path) {
  const std::string folder = folder_of(target);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    const int error = errno;
    throw sites_error(
        shown_path, sites_reason::folder_unwritable,
        "the folder " + folder + " does not take new files (" + error_text(error) + ")");
  }
  return folder;
}

// Removes what a writer that crashed between creating and renaming its
// temporary file left behind. Only the lock holder has a temporary file, so
// under the lock every one found is stale.
void sweep_temporary_files(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = "." + name + ".tmp-";
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// Names of the extended attributes of fd; none where the file system has
// none. False when they cannot be listed.
bool xattr_names(int fd, std::vector<std::string>& names) {
  names.clear();
  std::string list;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    list.resize(static_cast<std::size_t>(size));
    const ssize_t n = ::flistxattr(fd, list.data(), list.size());
    if (n >= 0) {
      list.resize(static_cast<std::size_t>(n));
      break;
    }
    if (errno != ERANGE) return false;  // ERANGE: the list grew meanwhile
  }
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\0', at);
    names.push_back(list.substr(at, end - at));
    at = end == std::string::npos ? list.size() : end + 1;
  }
  return true;
}

bool xattr_value(int fd, const std::string& name, std::string& value) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t n = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (n >= 0) {
      value.resize(static_cast<std::size_t>(n));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

// Gives `to` exactly the extended attributes of `from`: the POSIX ACLs
// (system.posix_acl_access) and any user, security or trusted ones; one that
// `to` got from the folder's default ACL but `from` lacks is removed. Empty
// when done, else what failed.
std::string copy_xattrs(int from, int to) {
  std::vector<std::string> wanted, present;
  if (!xattr_names(from, wanted) || !xattr_names(to, present)) {
    return "cannot list extended attributes (" + error_text(errno) + ")";
  }
  for (const std::string& name : present) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
        ::fremovexattr(to, name.c_str()) != 0) {
      return "cannot drop the inherited attribute " + name + " (" + error_text(errno) + ")";
    }
  }
  std::string value, existing;
  for (const std::string& name : wanted) {
    if (!xattr_value(from, name, value)) {
      return "cannot read the attribute " + name + " (" + error_text(errno) + ")";
    }
    // A label the folder already gave alike (an SELinux context) needs no
    // rights to set again.
    if (xattr_value(to, name, existing) && existing == value) continue;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
      return "cannot keep the attribute " + name + " (" + error_text(errno) + ")";
    }
  }
  return {};
}

// The temporary file, removed unless renamed over the target.
struct temporary_file {
  std::string path;
  int fd = -1;
  bool renamed = false;

  ~temporary_file() {
    if (fd >= 0) ::close(fd);
    if (!renamed) ::unlink(path.c_str());
  }
};

void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // durability of the rename only; the file is already complete
  ::close(fd);
}

}  // namespace

replace_transaction::replace_transaction(const std::string& path,
                                         std::chrono::milliseconds lock_wait)
    : path_(path),
      target_(resolve_links(path, path)),
      folder_(writable_folder(target_, path)),
      name_(name_of(target_)),
      lock_(folder_, name_, path, lock_wait) {
  sweep_temporary_files(folder_, name_);
  open_current();
  check_replaceable();
}

replace_transaction::~replace_transaction() {
  if (file_fd_ >= 0) ::close(file_fd_);
}

void replace_transaction::refuse(sites_reason reason, const std::string& why) const {
  throw sites_error(path_, reason, why);
}

void replace_transaction::open_current() {
  file_fd_ = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (file_fd_ < 0) {
    const int error = errno;
    if (error == ENOENT) return;
    refuse(error == ELOOP ? sites_reason::not_a_file : sites_reason::unreadable,
           "cannot open it (" + error_text(error) + ")");
  }
  current_ = read_open_file(file_fd_);
  if (current_.status != read_status::ok) refuse(current_.reason, current_.why);
}

void replace_transaction::check_replaceable() const {
  if (!exists()) return;
  const struct stat& info = current_.info;
  if (info.st_nlink > 1) {
    refuse(sites_reason::hard_links,
           "it has " + std::to_string(info.st_nlink) + " hard links, which a new file would split");
  }
  // Write permission as the kernel would judge an open for writing, and no
  // write bit at all as a file marked read-only for everyone, root included.
  if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    refuse(sites_reason::read_only, errno == EROFS ? "read-only file system" : "read-only file");
  }
  if ((info.st_mode & 0222) == 0) refuse(sites_reason::read_only, "read-only file");
}

void replace_transaction::keep_attributes(int temp_fd) const {
  const struct stat& old = current_.info;
  struct stat now;
  if (::fstat(temp_fd, &now) != 0) refuse(sites_reason::io_error, error_text(errno));
  // Owner first: chown clears set-id bits and file capabilities.
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(temp_fd, old.st_uid, old.st_gid) != 0) {
    const int error = errno;
    refuse(sites_reason::attributes, "cannot keep its owner " + std::to_string(old.st_uid) +
                                         " and group " + std::to_string(old.st_gid) + " (" +
                                         error_text(error) + ")");
  }
  const std::string failure = copy_xattrs(file_fd_, temp_fd);
  if (!failure.empty()) refuse(sites_reason::attributes, failure);
  if (::fchmod(temp_fd, old.st_mode & 07777) != 0) {
    const int error = errno;
    refuse(sites_reason::attributes, "cannot keep its mode (" + error_text(error) + ")");
  }
}

void replace_transaction::commit(std::string_view content) {
  temporary_file temp;
  temp.path = folder_ + "/." + name_ + ".tmp-" + std::to_string(::getpid());
  temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   exists() ? 0600 : 0666);
  if (temp.fd < 0) {
    const int error = errno;
    temp.renamed = true;  // not ours to remove
    refuse(sites_reason::folder_unwritable,
           "cannot create " + temp.path + " (" + error_text(error) + ")");
  }
  if (exists()) keep_attributes(temp.fd);
  if (!write_all(temp.fd, content) || ::fsync(temp.fd) != 0) {
    const int error = errno;
    refuse(sites_reason::io_error, "cannot write " + temp.path + " (" + error_text(error) + ")");
  }
  const int closed = ::close(temp.fd);
  temp.fd = -1;
  if (closed != 0) refuse(sites_reason::io_error, "cannot write " + temp.path);
  if (::rename(temp.path.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    refuse(sites_reason::io_error,
           "cannot rename the new file over it (" + error_text(error) + ")");
  }
  temp.renamed = true;
  sync_folder(folder_);
}

}  // namespace tovalin
