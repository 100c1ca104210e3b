/*
 * Turns the program's arguments into a launch_options value in one pass, and finds the named site
 * in a list. Parsing never throws or stops at a mistake: it goes on and leaves the first message
 * in error. A help or version flag can therefore be set beside an error, and the caller has to
 * look at those flags first.
 */
#include "app/launch_options.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin {

namespace {

// Records the first error only: it is the one the user typed first.
void fail(launch_options& options, std::string message) {
  if (options.error.empty()) options.error = std::move(message);
}

// Repeating the same option is harmless; only a second, different window is an error, and the
// first choice then stands.
void choose_window(launch_options& options, launch_options::window open) {
  if (options.open != launch_options::window::main && options.open != open) {
    fail(options, "--almanac and --sites cannot be given together");
    return;
  }
  options.open = open;
}

}  // namespace

launch_options parse_launch_arguments(std::span<const std::string_view> args) {
  launch_options options;
  bool site_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--almanac") {
      choose_window(options, launch_options::window::almanac);
    } else if (arg == "--sites") {
      choose_window(options, launch_options::window::sites);
    } else if (arg == "--site" || arg.starts_with("--site=")) {
      site_given = true;
      if (arg != "--site") {
        options.site = std::string(arg.substr(7));
      } else if (i + 1 < args.size()) {
        // Takes the next argument whatever it looks like, and the increment keeps the loop from
        // parsing it again. A later --site replaces an earlier one.
        options.site = std::string(args[++i]);
      } else {
        fail(options, "--site needs a site's name");
      }
      // Catches "--site=" and an empty argument. After the missing-name case above it changes
      // nothing, since the first error is kept.
      if (options.site.empty()) fail(options, "--site needs a site's name");
    } else {
      fail(options, "unknown argument '" + std::string(arg) + "' (see tovalin --help)");
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (site_given && options.open != launch_options::window::almanac) {
    fail(options, "--site goes with --almanac");
  }
  return options;
}

int launch_site_index(const std::vector<std::string>& sites, std::string_view name) {
  const auto fold = [](std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
  };
  // The exact pass covers the whole list before any folding: with "tokyo", "Tokyo" in the list,
  // "Tokyo" gives 1, while "TOKYO" gives 0 from the second pass. Bytes outside A to Z are compared
  // as they are, so Japanese names must match exactly.
  for (std::size_t i = 0; i < sites.size(); ++i) {
    if (sites[i] == name) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < sites.size(); ++i) {
    if (fold(sites[i]) == fold(name)) return static_cast<int>(i);
  }
  return -1;
}

std::string usage_text() {
  return "Usage: tovalin [--almanac [--site NAME] | --sites]\n"
         "The sun and moon clock's window (Japan Standard Time).\n"
         "\n"
         "  --almanac       open the almanac (暦) over the clock\n"
         "  --site NAME     the almanac's site, by its name in the sites file\n"
         "  --sites         open the sites editor (観測地点の編集) over the clock\n"
         "  -h, --help      print this help and stop\n"
         "  --version       print the version and stop\n"
         "\n"
         "In the window: right click or the Menu key for the menu, F1 for help.\n"
         "Tables and files from the command line: tovalin-cli --help.\n";
}

std::string version_text() {
  return "tovalin " TOVALIN_VERSION "\n";
}

}  // namespace tovalin
