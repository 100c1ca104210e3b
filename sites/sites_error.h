#pragma once
// The sites file's errors: the file errors, shown in the window's words.

#include <string>

#include "files/file_error.h"

namespace tovalin {

// Why the sites file read as empty.
struct sites_problem {
  file_reason reason;
  std::string detail;  // English, naming the file: "./Tovalin.ini: read-only file"
};

// A write of the sites file that was refused or failed; the file is as it
// was. what() is the window's message "<path> に書き込めません" with the path
// as given; detail() says why, in English, for the command line.
class sites_error : public file_error {
 public:
  sites_error(const std::string& path, file_reason reason, const std::string& why);
  // A failure of the file writer, as the sites file's.
  explicit sites_error(const file_error& failure);
};

}  // namespace tovalin
