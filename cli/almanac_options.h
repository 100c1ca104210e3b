#pragma once
// The almanac's command-line options, read beside the window's.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/grammar.h"
#include "cli/options.h"

namespace tovalin::cli {

// What the command line held, beyond the parsed values.
struct given_options {
  std::set<std::string> names;  // every option given, as typed
  std::string latitude_text;    // --lat and --lon as typed
  std::string longitude_text;

  bool has(const std::string& name) const { return names.count(name) != 0; }
  // The first almanac option given (in the order of the usage), for the
  // error of a command that takes none.
  std::optional<std::string> first_almanac_option() const;
};

// The almanac's options beyond the site's, writing into o.
std::vector<option_rule> almanac_rules(options& o);

// The checks that need every option: --days, --month and --year exclude
// each other, dates lie in the model's range, --bom goes with CSV,
// --all-sites with no SITE, a calendar's --events are events.
void check_almanac_options(const options& o, const given_options& given);

}  // namespace tovalin::cli
