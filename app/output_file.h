#pragma once
// Files the program writes for the user (an almanac, an export): complete
// or not at all.

#include <string>
#include <string_view>

namespace tovalin {

// Writes bytes to a new file beside `path`, then renames it over `path`, so
// that readers see the old file or the whole new one and never a part. A new
// file gets the mode 0666 less the umask, a replaced one keeps its mode.
// Throws std::runtime_error "cannot write PATH: REASON" on failure, leaving
// `path` as it was.
void replace_file(const std::string& path, std::string_view bytes);

}  // namespace tovalin
