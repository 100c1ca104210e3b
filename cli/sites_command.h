#pragma once
// tovalin-cli sites: list, check and edit the sites file, every write
// through the one writer the window uses; find places by name to add.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/sites_source.h"

namespace tovalin::cli {

enum class sites_action { list, check, add, remove, select, find };

struct sites_options {
  sites_action action = sites_action::list;
  std::optional<std::string> ini;     // --ini FILE
  std::string name;                   // the site of add, remove, select; find's query
  double latitude = 0;                // add: --lat, degrees north
  double longitude = 0;               // add: --lon, degrees east
  std::optional<double> elevation;    // add: --elevation M, metres (HYOUKOU); none when absent
  std::optional<std::string> before;  // add: --before NAME
  bool json = false;                  // list, find: --json
  bool find_place = false;            // add: --find, the coordinates and zone of a place
  std::optional<std::string> query;   // add: --find QUERY; NAME when absent
  bool summits = false;               // find: --summits, GSI's summits instead of places
  std::size_t limit = 10;             // find: --limit N
  std::string lang;                   // find, add --find: --lang; empty for the user's
  std::string zone;                   // add: TZ, from the place found; empty for none
};

// Parses the words after "sites"; throws usage_error.
sites_options parse_sites_options(const std::vector<std::string>& words);

// Runs it; returns the exit status: 1 when check finds a problem, a write
// is refused or find finds nothing (err says why), 2 for a site the file
// does not hold and for a query of add --find that names no place or more
// than one (err lists them).
int run_sites(const sites_options& o, const sites_lookup& lookup, std::ostream& out,
              std::ostream& err);

extern const char* const sites_usage_text;

}  // namespace tovalin::cli
