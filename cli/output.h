#pragma once
// Where a command's document goes: the file -o names, or standard output.

#include <optional>
#include <ostream>
#include <string>

namespace tovalin::cli {

// Writes the whole document to `file` through the one output writer (a
// reader sees the old file or the new one, never a part), or to `out`
// when no file is named. Throws what the writer throws.
void deliver(const std::string& bytes, const std::optional<std::string>& file, std::ostream& out);

}  // namespace tovalin::cli
