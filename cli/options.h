#pragma once
// Command-line arguments of tovalin-cli.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/sites_command.h"
#include "ephemeris/datetime.h"

namespace tovalin::cli {

// A bad argument: the message names it; the tool exits with status 2.
class usage_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class command { panel, raw, almanac, sites, help, version };
enum class output_format { text, csv, json };

struct options {
  command what = command::help;
  std::optional<TDateTime> at;                 // --at, Japan time; now when absent
  int tab = 0;                                 // --tab: 0 sun, 1 moon
  std::optional<double> latitude;              // --lat, degrees north
  std::optional<double> longitude;             // --lon, degrees east
  std::string coordinates_text;                // --lat and --lon as given, naming the site
  std::optional<std::string> ini;              // --ini; else the lookup of sites_source.h
  std::optional<std::string> site;             // --site
  bool json = false;                           // --json (panel, raw)
  std::optional<TDateTime> from;               // --from, a local midnight (almanac)
  int days = 31;                               // --days (almanac), 1..36600
  output_format format = output_format::text;  // --format (almanac)
  sites_options sites;                         // the sites command
};

// Parses argv[1..]; throws usage_error.
options parse_options(const std::vector<std::string>& args);

// "YYYY-MM-DD hh:nn:ss" to a date-time, or nullopt when malformed or out of
// the range 1900-01-01 to 9999-12-31.
std::optional<TDateTime> parse_date_time(const std::string& text);
// "YYYY-MM-DD" to its local midnight.
std::optional<TDateTime> parse_date(const std::string& text);
// A finite decimal number in the C locale's notation, whatever the user's locale.
std::optional<double> parse_number(const std::string& text);

extern const std::string usage_text;

}  // namespace tovalin::cli
