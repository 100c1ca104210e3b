#pragma once
// Replacing a file safely: never written in place, always a complete new
// file, synced, then renamed over the old one, so that a reader sees the old
// file or the whole new one and never a part. One writer for every file the
// program writes; what differs between them (the sites file, an export) is
// an option.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_bytes.h"
#include "files/file_calls.h"
#include "files/file_lock.h"

namespace tovalin {

struct replace_options {
  // Follow symbolic links at the path (file_links.h: not another user's in
  // a shared sticky folder, not into /proc): the links stay and the file
  // they end at (which may not exist yet) is replaced. Otherwise a link at
  // the path is itself replaced by the new file.
  bool through_links = false;
  // Take the writers' lock beside the file (file_lock.h), waiting at most
  // this long for another writer, once the folder is checked to take new
  // files. Under the lock the temporary file is ".<name>.tmp-<pid>", and
  // those that a crashed writer left are removed; without it the temporary
  // file is "<path>.tmp-<pid>-XXXXXX", a name no other writer has, and those
  // of dead writers are swept (temporary_files.h). Either is removed if a
  // termination signal ends the process before the rename.
  std::optional<std::chrono::milliseconds> lock_wait;
  // Read the current file (its bytes and status), refusing a directory,
  // FIFO or device at that name (opened without waiting, never through a
  // link) and a file larger than this many bytes. Without it only its
  // status is taken, through links.
  std::optional<std::size_t> read_limit;
  // Give the new file the owner, group and extended attributes (ACLs among
  // them) of the file replaced, which is opened for them when not read;
  // refused when they cannot be kept. Its mode is always kept.
  bool keep_owner_and_attributes = false;
  // Refuse a file that has other names, which a replacement would split off.
  bool refuse_hard_links = false;
  // Refuse a file the user may not write, and one with no write permission
  // at all, which stays alone even for root, as the user marked it.
  bool refuse_read_only = false;
  // Sync the folder after the rename, so that the replacement itself, not
  // only the new file's bytes, survives a crash.
  bool sync_folder = false;
  // The calls that write, sync, close and rename the temporary file.
  const file_calls* calls = &system_file_calls;
};

// One file held for a read-modify-write. Construction follows the options
// (links, lock, read, checks); every refusal, there or in commit, throws
// file_error naming the path as given, with errno as its system_error when
// a call failed, and leaves the file as it was.
class replace_transaction {
 public:
  replace_transaction(const std::string& path, const replace_options& options);
  replace_transaction(const replace_transaction&) = delete;
  replace_transaction& operator=(const replace_transaction&) = delete;
  // Removes a temporary file not yet renamed.
  ~replace_transaction();

  bool exists() const { return exists_; }
  // The current bytes; empty when the file does not exist yet or was not read.
  const std::string& bytes() const { return current_.bytes; }

  // Writes content to a temporary file beside the target, gives it the
  // replaced file's mode (and owner, group and extended attributes when
  // asked), syncs it and renames it over the target, then syncs the folder
  // when asked. A new file gets the mode 0666 less the umask (and the
  // folder's default ACL, under the lock) like any other.
  void commit(std::string_view content);

  // commit in steps, for content made a part at a time: the temporary file
  // grows with each append and replaces the target at finish. A failure of
  // either, or the transaction's end without finish, removes it.
  void append(std::string_view part);
  void finish();

  // The file replaced (where the links end) and its status when it exists.
  const std::string& target() const { return target_; }
  const struct stat& status() const { return current_.info; }

 private:
  struct temporary_file;
  [[noreturn]] void refuse(file_reason reason, const std::string& why, int error = 0) const;
  void take_lock(std::chrono::milliseconds wait);
  void read_current(std::size_t limit);
  void check_replaceable() const;
  void open_for_attributes();
  void open_temporary(temporary_file& temp) const;
  void keep_attributes(int temp_fd) const;
  void keep_owner_and_xattrs(int temp_fd) const;
  void start_temporary();
  void sync_temporary(temporary_file& temp) const;
  void rename_temporary(temporary_file& temp) const;

  std::string path_;  // as given, for messages
  replace_options options_;
  std::string target_;  // the file replaced: path_, or where its links end
  std::string folder_;  // of target_
  std::string name_;    // of target_ in folder_
  std::optional<writer_lock> lock_;
  file_descriptor file_;  // the current file, open for reading when read
  bool exists_ = false;
  file_read current_;                     // its info when it exists, its bytes when read
  std::unique_ptr<temporary_file> temp_;  // between the first append and finish
};

// The file at path replaced by content in one transaction.
void replace_file(const std::string& path, std::string_view content,
                  const replace_options& options);

}  // namespace tovalin
