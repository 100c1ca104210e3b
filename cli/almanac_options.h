#pragma once
// The almanac's command-line options, parsed beside the common ones.

#include <optional>
#include <set>
#include <string>
#include <vector>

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

// Parses args[i] when it is an almanac option (advancing i past its value);
// false for any other. Throws usage_error for a bad value.
bool parse_almanac_option(const std::vector<std::string>& args, std::size_t& i, options& o,
                          given_options& given);

// The checks that need every option: --days, --month and --year exclude
// each other, dates lie in the model's range, --bom goes with CSV,
// --all-sites with no SITE, a calendar's --events are events.
void check_almanac_options(const options& o, const given_options& given);

// The formats --format takes, by name; a new format is a new row.
struct format_name {
  const char* name;
  output_format format;
};
const std::vector<format_name>& almanac_format_names();

// Shared by the parsers: the value after option args[i] (i advanced), or
// usage_error "OPTION: a value is missing"; a whole decimal number without
// sign.
std::string value_of(const std::vector<std::string>& args, std::size_t& i);
bool parse_whole_number(const std::string& text, int& out);

}  // namespace tovalin::cli
