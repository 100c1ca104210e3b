#pragma once
// Outputs never replace a sites file: an almanac written over it would lose
// every site the user keeps, whichever command or window wrote it.

#include <string>
#include <string_view>
#include <vector>

#include "files/output_file.h"

namespace tovalin {

// Whether bytes read as a sites file: a SYSTEM section with an INDEX key, or
// a section with an IDO or KEIDO key (names without regard to ASCII case).
bool reads_as_sites_file(std::string_view bytes);

// A sites file known by its path, and what it is for the refusal.
struct known_sites_file {
  std::string path;  // "" when there is none
  std::string what;  // "the launcher's sites file"
};

// A guard keeping `read` (the sites file the command reads, "" for none) as
// an input, the `known` sites files, and any file that reads as a sites file;
// advice says how to write elsewhere.
output_guard sites_file_guard(const std::string& read, const std::vector<known_sites_file>& known,
                              const std::string& advice);

// The window's: its own sites file (./Tovalin.ini) and any other.
output_guard window_sites_guard();

}  // namespace tovalin
