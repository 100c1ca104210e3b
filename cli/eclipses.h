#pragma once
// The eclipses command: the solar and lunar eclipses of a span, globally and
// at a site, as text, CSV, JSON (documents/eclipse_writers.h), iCalendar
// (eclipse_ics.h) or a printable page (eclipse_html.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/sites_source.h"
#include "documents/formats.h"
#include "documents/quantities.h"
#include "ephemeris/datetime.h"

namespace tovalin::cli {

struct eclipses_options {
  std::optional<civil_date> from;  // --from, a local date of the zone; default today
  int years = 10;                  // --years, 1..200
  std::optional<int> year;         // --year YYYY: that calendar year
  bool solar = true;               // --kind solar|lunar: both when absent
  bool lunar = true;
  bool global = false;              // --global: no site, no sites file read
  std::optional<double> latitude;   // --lat, degrees north
  std::optional<double> longitude;  // --lon, degrees east
  double elevation_m = 0;           // --elevation, metres above the ellipsoid
  std::optional<std::string> ini;   // --ini
  std::optional<std::string> site;  // --site
  std::optional<std::string> tz;    // --tz; else the site's TZ=, else Asia/Tokyo
  documents::file_format format = documents::file_format::text;  // --format text|csv|json|ics|html
  documents::language lang = documents::language::ja;            // --lang
  std::optional<std::string> output_file;                        // -o
  std::optional<int> next;  // --next [N]: the next N (1..1000, default 1) from --from on
  bool visible = false;     // --visible: only the eclipses the site sees
  bool penumbral = true;    // --no-penumbral: leave out penumbral lunar eclipses
};

// Parses the words after "eclipses"; throws usage_error.
eclipses_options parse_eclipses_options(const std::vector<std::string>& words);

// Runs the command at the Japan-time instant `now` (for the default --from);
// returns the exit status. Throws usage_error for a site or zone that cannot
// be found, std::runtime_error for a file that cannot be written.
int run_eclipses(const eclipses_options& o, const sites_lookup& lookup, TDateTime now,
                 std::ostream& out, std::ostream& err);

}  // namespace tovalin::cli
