#pragma once
// Replacing the sites file safely: never written in place, always a complete
// new file renamed over the old one, under the writers' lock.

#include <chrono>
#include <string>
#include <string_view>

#include "sites/file_bytes.h"
#include "sites/file_lock.h"

namespace tovalin {

// The sites file held for one read-modify-write. Construction resolves
// symbolic links (the link stays; its target is what gets replaced), takes
// the writers' lock, removes temporary files that a crashed writer left
// (".<name>.tmp-<pid>"; under the lock none can be in use), reads the current
// bytes and checks that the file may be replaced. Every refusal throws
// sites_error naming the path as given, and leaves the file as it was.
class replace_transaction {
 public:
  replace_transaction(const std::string& path, std::chrono::milliseconds lock_wait);
  ~replace_transaction();
  replace_transaction(const replace_transaction&) = delete;
  replace_transaction& operator=(const replace_transaction&) = delete;

  bool exists() const { return file_fd_ >= 0; }
  // The current bytes; empty when the file does not exist yet.
  const std::string& bytes() const { return current_.bytes; }

  // Writes content to ".<name>.tmp-<pid>" beside the target, with the old
  // file's mode, owner, group and extended attributes (ACLs among them),
  // syncs it and renames it over the target. A new file gets the umask and
  // the folder's default ACL like any other.
  void commit(std::string_view content);

 private:
  [[noreturn]] void refuse(sites_reason reason, const std::string& why) const;
  void open_current();
  void check_replaceable() const;
  void keep_attributes(int temp_fd) const;

  std::string path_;    // as given, for messages
  std::string target_;  // with symbolic links resolved
  std::string folder_;  // of target_
  std::string name_;    // of target_ in folder_
  writer_lock lock_;
  int file_fd_ = -1;  // the current file, open for reading; -1 when missing
  file_read current_;
};

}  // namespace tovalin
