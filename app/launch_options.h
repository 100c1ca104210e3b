#pragma once
// The window program's command line: which window to open first.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

struct launch_options {
  enum class window { main, almanac, sites };
  window open = window::main;  // the main window always starts; this one opens over it
  std::string site;            // --site NAME: the almanac's site (empty: the window's)
  bool help = false;           // --help or -h: print usage_text and stop
  bool version = false;        // --version: print version_text and stop
  std::string error;           // non-empty: what is wrong, for "tovalin: <error>"
};

// The arguments after the program's name (Qt's own options already taken
// out). At most one of --almanac and --sites; --site only with --almanac;
// --help and --version win over everything else, errors included.
launch_options parse_launch_arguments(std::span<const std::string_view> args);

// The index of the site called `name` among the window's sites: the exact
// name first, else the first equal to it with ASCII letters case folded;
// -1 when none is.
int launch_site_index(const std::vector<std::string>& sites, std::string_view name);

// The usage, lines ended by '\n'.
std::string usage_text();

// "tovalin <version>\n".
std::string version_text();

}  // namespace tovalin
