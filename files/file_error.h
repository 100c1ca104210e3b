#pragma once
// The exceptions the program raises, and why a file could not be read or
// written. Whoever dispatches an event (the window, the command-line tool, a
// test) catches them and shows what().

#include <stdexcept>
#include <string>

namespace tovalin {

class platform_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why a file could not be read or written.
enum class file_reason {
  missing,            // no file of that name (reading only)
  not_a_file,         // a directory, FIFO or device stands at that name
  unreadable,         // the file cannot be opened or read
  too_large,          // larger than the reader's or the writer's limit
  read_only,          // the user may not write the file, or it has no write permission at all
  folder_unwritable,  // the folder is missing or will not take the new file
  hard_links,         // the file has other names, which a replacement would split off
  untrusted_link,     // another user's symbolic link in a shared sticky folder (/tmp)
  input_file,         // refused: the output would replace a file the command reads
  attributes,         // its owner, group, mode or extended attributes cannot be kept
  encoding,           // refused: text the file's encoding cannot hold, or would decode differently
  bad_name,           // refused: a name or value the file would not read back as given
  invalid_edit,       // refused: an edit that does not fit the file as it now is
  lock_timeout,       // another writer held the lock for too long
  io_error,           // creating, writing, syncing or renaming the new file failed
};

// A stable lower-case token for scripts: "read-only", "too-large", ...
const char* reason_token(file_reason reason);

// A write that was refused or failed; the file is as it was. By default
// what() is detail(); a user of the writer with a message of its own (the
// window's, an export's) makes it with the second constructor.
class file_error : public platform_error {
 public:
  // path as given; why in English ("read-only file"); system_error the errno
  // of the call that failed, 0 when the writer refused on its own.
  file_error(const std::string& path, file_reason reason, const std::string& why,
             int system_error = 0);
  // The same failure, with what() the caller's message.
  file_error(const file_error& failure, const std::string& message);

  const std::string& path() const { return path_; }
  file_reason reason() const { return reason_; }
  // "<path>: cannot write: <why>"
  const std::string& detail() const { return detail_; }
  // The reason alone, in English: "read-only file".
  const std::string& why() const { return why_; }
  int system_error() const { return system_error_; }

 private:
  std::string path_;
  file_reason reason_;
  std::string detail_;
  std::string why_;
  int system_error_;
};

}  // namespace tovalin
