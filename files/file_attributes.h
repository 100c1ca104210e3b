#pragma once
// The extended attributes a replaced file hands on to the new one.

#include <string>

namespace tovalin {

struct xattr_failure {
  std::string why;  // empty when done, else English: "cannot keep the attribute user.x (...)"
  int error = 0;    // errno of the call that failed
};

// Gives `to` exactly the extended attributes of `from`: the POSIX ACLs
// (system.posix_acl_access) and any user, security or trusted ones; one that
// `to` got from the folder's default ACL but `from` lacks is removed. None
// where the file system has none.
xattr_failure copy_xattrs(int from, int to);

}  // namespace tovalin
