#pragma once
// Which sites file the tool reads: never a place the user did not ask for.

#include <filesystem>
#include <optional>
#include <string>

namespace tovalin::cli {

// The files looked for, in order, when no --ini names one.
struct sites_lookup {
  std::string working_file = "./Tovalin.ini";  // the window's own
  std::string user_file;                       // the launcher's: $XDG_DATA_HOME/tovalin/Tovalin.ini
  std::string sample_file;                     // installed with the program; read, never written
};

// The files of this user and this installation: XDG_DATA_HOME (or
// ~/.local/share) for the user's, <prefix>/share/tovalin next to the
// program's <prefix>/bin for the sample.
sites_lookup default_sites_lookup();

// The folder of the running program, or empty when the system cannot say.
std::filesystem::path program_folder();

struct sites_source {
  std::string path;
  bool sample = false;  // the installed sample: read-only
  bool exists = true;   // false only for a file to be created by a write
};

// The file to read: --ini FILE as given, else the first of the lookup's
// files that exists. A file that exists but cannot be read (a folder, a
// FIFO, no permission, too large) ends the search: another file would be
// another list of sites. Throws usage_error naming each file and why when
// there is none to read.
sites_source find_sites_to_read(const std::optional<std::string>& ini, const sites_lookup& lookup);

// The file to write: --ini FILE (created when missing), else the first
// existing file of the lookup, else ./Tovalin.ini, to be created. Throws
// usage_error when that is the read-only sample.
sites_source find_sites_to_write(const std::optional<std::string>& ini, const sites_lookup& lookup);

}  // namespace tovalin::cli
