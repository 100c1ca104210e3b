#pragma once
// The exceptions the program raises. Whoever dispatches an event (the window,
// the command-line tool, a test) catches them and shows what().

#include <stdexcept>
#include <string>

namespace tovalin {

class platform_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why the sites file could not be read or written.
enum class sites_reason {
  missing,            // no file of that name (reading only)
  not_a_file,         // a directory, FIFO or device stands at that name
  unreadable,         // the file cannot be opened or read
  too_large,          // larger than max_sites_file_bytes
  read_only,          // the user may not write the file, or it has no write permission at all
  folder_unwritable,  // the folder is missing or will not take the new file
  hard_links,         // the file has other names, which a replacement would split off
  attributes,         // its owner, group or extended attributes cannot be kept
  encoding,           // text the file's encoding cannot hold, or would decode differently
  bad_name,           // a name or value that would not read back as given
  invalid_edit,       // adding a section that exists, or before one that does not
  lock_timeout,       // another writer held the lock for too long
  io_error,           // creating, writing, syncing or renaming the new file failed
};

// A stable lower-case token for scripts: "read-only", "too-large", ...
const char* reason_token(sites_reason reason);

struct sites_problem {
  sites_reason reason;
  std::string detail;  // English, naming the file: "./Tovalin.ini: read-only file"
};

// A write of the sites file that was refused or failed; the file is as it
// was. what() is the window's message "<path> に書き込めません" with the path
// as given; detail() says why, in English, for the command line.
class sites_error : public platform_error {
 public:
  sites_error(const std::string& path, sites_reason reason, const std::string& why);

  sites_reason reason() const { return reason_; }
  // "<path>: cannot write: <why>"
  const std::string& detail() const { return detail_; }

 private:
  sites_reason reason_;
  std::string detail_;
};

}  // namespace tovalin
