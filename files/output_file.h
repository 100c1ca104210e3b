#pragma once
// Files the program writes for the user (an almanac, an export): complete
// or not at all.

#include <string>
#include <string_view>

#include "files/file_replace.h"

namespace tovalin {

// How an output file is replaced: no lock, nothing read; a symbolic link at
// the path is itself replaced; only the old file's mode is kept; the folder
// is not synced.
inline constexpr replace_options output_file_options{};

// Writes bytes to a new file beside `path`, then renames it over `path`, so
// that readers see the old file or the whole new one and never a part. A new
// file gets the mode 0666 less the umask, a replaced one keeps its mode.
// Throws file_error with what() "cannot write PATH: REASON" (REASON the
// system's) on failure, leaving `path` as it was.
void write_output_file(const std::string& path, std::string_view bytes);

}  // namespace tovalin
