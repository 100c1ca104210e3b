#include "files/file_links.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <memory>

#include "files/file_error.h"

namespace tovalin {

namespace {

// Symbolic links are followed this far, as the kernel does.
constexpr int max_link_hops = 40;

// The folder's real path, or "" when it has none (missing).
std::string real_folder(const std::string& folder) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool under_proc(const std::string& real) {
  return real == "/proc" || real.rfind("/proc/", 0) == 0;
}

// N of "/proc/<our pid>/fd" + "/N", or -1.
int own_descriptor(const std::string& real_folder_path, const std::string& name) {
  if (real_folder_path != "/proc/" + std::to_string(::getpid()) + "/fd") return -1;
  int fd = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), fd);
  return ec == std::errc() && end == name.data() + name.size() ? fd : -1;
}

// The kernel's fs.protected_symlinks rule: in a sticky folder that everyone
// may write, a link is followed only by its owner or when the folder's owner
// owns it, since anyone else may have planted it there.
bool link_trusted(const struct stat& link, const std::string& folder) {
  struct stat dir;
  if (::stat(folder.c_str(), &dir) != 0) return true;
  const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

}  // namespace

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

link_end resolve_links(const std::string& path, const std::string& shown_path) {
  std::string current = path;
  for (int hop = 0; hop < max_link_hops; ++hop) {
    const std::string folder = folder_of(current);
    const std::string real = real_folder(folder);
    // /proc's links name open files, not paths: the kernel follows them.
    if (under_proc(real)) return {current, true, own_descriptor(real, name_of(current))};
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {current};
    if (!link_trusted(info, folder)) {
      throw file_error(shown_path, file_reason::untrusted_link,
                       "the symbolic link " + current +
                           " belongs to another user in a shared folder, and is not followed");
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) == target.size()) break;
    target.resize(static_cast<std::size_t>(n));
    current = target.front() == '/' ? target : folder + "/" + target;
  }
  throw file_error(shown_path, file_reason::not_a_file,
                   "the symbolic link cannot be followed to a file");
}

}  // namespace tovalin
