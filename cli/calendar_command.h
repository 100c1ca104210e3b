#pragma once
// The calendar command: a month, or the twelve of a year, as a wall
// calendar at a site (almanac/calendar_page.h), one A4 page a month, as a
// PDF (gui/calendar_pages.h) or a printable HTML page
// (documents/calendar_sheet.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "almanac/calendar_page.h"
#include "cli/sites_source.h"
#include "ephemeris/datetime.h"

namespace tovalin::cli {

struct calendar_options {
  std::optional<civil_date> month;                          // --month YYYY-MM: its first day
  std::optional<int> year;                                  // --year YYYY
  almanac::week_start start = almanac::week_start::sunday;  // --week-start
  bool pdf = true;                                          // --format pdf|html
  std::optional<double> latitude;                           // --lat, degrees north
  std::optional<double> longitude;                          // --lon, degrees east
  std::string coordinates_text;                             // --lat and --lon as typed
  std::optional<std::string> ini;                           // --ini
  std::optional<std::string> site;                          // --site
  std::optional<std::string> tz;           // --tz; else the site's TZ=, else Asia/Tokyo
  std::optional<std::string> output_file;  // -o
};

// Parses the words after "calendar"; throws usage_error.
calendar_options parse_calendar_options(const std::vector<std::string>& words);

// Runs the command; returns the exit status. Throws usage_error for a site,
// a zone or a month outside the model's range, std::runtime_error for a
// file that cannot be written.
int run_calendar(const calendar_options& o, const sites_lookup& lookup, std::ostream& out,
                 std::ostream& err);

}  // namespace tovalin::cli
