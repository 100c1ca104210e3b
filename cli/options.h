#pragma once
// Command-line arguments of tovalin-cli.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/align.h"
#include "cli/calendar_command.h"
#include "cli/eclipses.h"
#include "cli/koyomi.h"
#include "cli/sites_command.h"
#include "documents/formats.h"
#include "documents/quantities.h"
#include "ephemeris/datetime.h"

namespace tovalin::cli {

// A bad argument: the message names it; the tool exits with status 2.
class usage_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class command { panel, raw, almanac, koyomi, eclipses, calendar, align, sites, help, version };
// The almanac's output formats (almanac/writers.h).
using output_format = documents::file_format;

struct options {
  command what = command::help;
  std::optional<TDateTime> at;      // --at, Japan time; now when absent
  int tab = 0;                      // --tab: 0 sun, 1 moon
  std::optional<double> latitude;   // --lat, degrees north
  std::optional<double> longitude;  // --lon, degrees east
  std::string coordinates_text;     // --lat and --lon as given, naming the site
  std::optional<std::string> ini;   // --ini; else the lookup of sites_source.h
  std::optional<std::string> site;  // --site
  bool json = false;                // --json (panel, raw)
  // The almanac's options.
  std::optional<civil_date> from;   // --from, a local date of the zone
  int days = 31;                    // --days, 1..36600
  std::optional<civil_date> month;  // --month YYYY-MM: its first day
  std::optional<int> year;          // --year YYYY
  std::optional<std::string> tz;    // --tz, an IANA zone name (not yet checked)
  std::optional<std::vector<documents::quantity>> events;  // --events, in the order given
  documents::language lang = documents::language::ja;      // --lang
  output_format format = output_format::text;              // --format
  bool bom = false;                                        // --bom (CSV)
  std::optional<int> alarm_minutes;                        // --alarm (ICS): minutes before
  std::optional<std::string> output_file;                  // -o
  bool all_sites = false;                                  // --all-sites: every site of the file
  sites_options sites;                                     // the sites command
  koyomi_options koyomi;                                   // the koyomi command
  eclipses_options eclipses;                               // the eclipses command
  calendar_options calendar;                               // the calendar command
  align_options align;                                     // the align command
};

// Parses argv[1..]; throws usage_error.
options parse_options(const std::vector<std::string>& args);

// "YYYY-MM-DD hh:nn:ss" to a date-time, or nullopt when malformed or out of
// the range 1900-01-01 to 9999-12-31.
std::optional<TDateTime> parse_date_time(const std::string& text);
// "YYYY-MM-DD" to its local midnight.
std::optional<TDateTime> parse_date(const std::string& text);
// "YYYY-MM-DD" to a date, or nullopt when malformed or out of the years 1900
// to 9999.
std::optional<civil_date> parse_civil_date(const std::string& text);

// "from A to B, the dates the model holds for" for the error messages.
std::string model_dates_text();
// A finite decimal number in the C locale's notation, whatever the user's locale.
std::optional<double> parse_number(const std::string& text);

extern const std::string usage_text;

}  // namespace tovalin::cli
