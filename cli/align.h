#pragma once
// The align command: when the sun or the moon stands on a summit seen from
// a site (ダイヤモンド富士, パール富士), as text, CSV, JSON, iCalendar or a
// printable page (documents/align_writers.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/sites_source.h"
#include "documents/formats.h"
#include "documents/quantities.h"
#include "ephemeris/datetime.h"

namespace tovalin::cli {

struct align_options {
  std::optional<std::string> target;       // --target NAME: a summit of GSI's list
  std::optional<double> target_latitude;   // --target-lat, degrees north
  std::optional<double> target_longitude;  // --target-lon, degrees east
  std::optional<double> target_height;     // --target-height, metres
  bool sun = true;                         // --body sun|moon|both
  bool moon = true;
  std::optional<civil_date> from;     // --from, a local date; default today
  int days = 365;                     // --days, 1..36600
  std::optional<int> year;            // --year YYYY
  double refraction_k = 0.13;         // --refraction K, the terrestrial coefficient
  std::optional<double> latitude;     // --lat, degrees north
  std::optional<double> longitude;    // --lon, degrees east
  std::optional<double> elevation_m;  // --elevation, metres; else the site's HYOUKOU
  std::optional<std::string> ini;     // --ini
  std::optional<std::string> site;    // --site
  std::optional<std::string> tz;      // --tz; else the site's TZ=, else Asia/Tokyo
  documents::file_format format = documents::file_format::text;
  documents::language lang = documents::language::ja;
  std::optional<std::string> output_file;  // -o
};

// Parses the words after "align"; throws usage_error.
align_options parse_align_options(const std::vector<std::string>& words);

// Runs the command at the Japan-time instant `now` (for the default --from);
// returns the exit status. Throws usage_error for a summit, site or zone
// that cannot be found (a summit's name that several share lists them),
// std::runtime_error for a file that cannot be written.
int run_align(const align_options& o, const sites_lookup& lookup, TDateTime now, std::ostream& out,
              std::ostream& err);

}  // namespace tovalin::cli
