#pragma once
// tovalin-cli sites: list, check and edit the sites file, every write
// through the one writer the window uses.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/sites_source.h"

namespace tovalin::cli {

enum class sites_action { list, check, add, remove, select };

struct sites_options {
  sites_action action = sites_action::list;
  std::optional<std::string> ini;     // --ini FILE
  std::string name;                   // the site of add, remove, select
  double latitude = 0;                // add: --lat, degrees north
  double longitude = 0;               // add: --lon, degrees east
  std::optional<std::string> before;  // add: --before NAME
  bool json = false;                  // list: --json
};

// Parses the words after "sites"; throws usage_error.
sites_options parse_sites_options(const std::vector<std::string>& words);

// Runs it; returns the exit status: 1 when check finds a problem or a write
// is refused (err says why), 2 for a site the file does not hold.
int run_sites(const sites_options& o, const sites_lookup& lookup, std::ostream& out,
              std::ostream& err);

extern const char* const sites_usage_text;

}  // namespace tovalin::cli
