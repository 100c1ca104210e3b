#pragma once
// Following symbolic links as the writers do it themselves, with the
// kernel's own limits: at most 40 links, and in a sticky world-writable
// folder (/tmp) no link that belongs to neither the user nor the folder's
// owner (the kernel's fs.protected_symlinks rule, which a writer resolving
// links itself would otherwise bypass).

#include <string>

namespace tovalin {

// Where a chain of links ends.
struct link_end {
  // The file reached, which may not exist yet; for a link into /proc (the
  // magic links of /dev/stdout, /dev/fd/N, /proc/self/fd/N) the /proc path
  // itself, not followed further.
  std::string path;
  bool in_proc = false;
  // The descriptor of this process that the /proc path names
  // (/proc/self/fd/N, /proc/<our pid>/fd/N), or -1.
  int own_descriptor = -1;
};

// Follows the links at path. Throws file_error (shown_path, not_a_file) for
// a chain longer than 40 links or one that cannot be read, and (shown_path,
// untrusted_link) for a link the protected-symlinks rule refuses.
link_end resolve_links(const std::string& path, const std::string& shown_path);

// The folder part of a path ("." for a bare name) and its last part.
std::string folder_of(const std::string& path);
std::string name_of(const std::string& path);

}  // namespace tovalin
