#pragma once
// The writers' lock of a file: an advisory flock() on a lock file that stays
// next to it, ".<name>.lock". Locking the file itself would not do: each
// write renames a new file over it, and a writer that opened the new file
// would lock another inode than a writer still waiting on the old one.

#include <chrono>
#include <string>

namespace tovalin {

// How long a writer waits for another one before it gives up.
inline constexpr std::chrono::milliseconds default_lock_wait{10000};

class writer_lock {
 public:
  // Takes the lock of the file `name` in `folder`, creating the lock file
  // when needed, waiting at most `wait` for another writer. Throws
  // file_error (naming shown_path) with reason folder_unwritable when the
  // lock file cannot be opened, lock_timeout when the wait runs out, io_error
  // when flock() fails.
  writer_lock(const std::string& folder, const std::string& name, const std::string& shown_path,
              std::chrono::milliseconds wait);
  ~writer_lock();
  writer_lock(const writer_lock&) = delete;
  writer_lock& operator=(const writer_lock&) = delete;

 private:
  int fd_;
};

}  // namespace tovalin
