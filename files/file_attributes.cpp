#include "files/file_attributes.h"

#include <errno.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tovalin {

namespace {

// What failed, with the system's reason.
xattr_failure failed(const std::string& what, const std::string& name = {}) {
  const int error = errno;
  return {what + name + " (" + std::strerror(error) + ")", error};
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

}  // namespace

xattr_failure copy_xattrs(int from, int to) {
  std::vector<std::string> wanted, present;
  if (!xattr_names(from, wanted) || !xattr_names(to, present)) {
    return failed("cannot list extended attributes");
  }
  for (const std::string& name : present) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
        ::fremovexattr(to, name.c_str()) != 0) {
      return failed("cannot drop the inherited attribute ", name);
    }
  }
  std::string value, existing;
  for (const std::string& name : wanted) {
    if (!xattr_value(from, name, value)) return failed("cannot read the attribute ", name);
    // A label the folder already gave alike (an SELinux context) needs no
    // rights to set again.
    if (xattr_value(to, name, existing) && existing == value) continue;
    if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
      return failed("cannot keep the attribute ", name);
    }
  }
  return {};
}

}  // namespace tovalin
