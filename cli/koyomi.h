#pragma once
// The koyomi command: a year's calendar summary (calendar/koyomi.h) in one
// of the five formats (documents/koyomi_writers.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/sites_source.h"
#include "documents/formats.h"
#include "documents/quantities.h"

namespace tovalin::cli {

struct koyomi_options {
  int year = 0;                                                  // --year, 1901..2099
  documents::file_format format = documents::file_format::text;  // --format
  documents::language lang = documents::language::ja;            // --lang
  std::optional<std::string> output_file;                        // -o
  // --lat and --lon: the site whose local circumstances the eclipse list
  // adds (degrees north and east); none by default.
  std::optional<double> latitude;
  std::optional<double> longitude;
};

// Parses the words after "koyomi"; throws usage_error.
koyomi_options parse_koyomi_options(const std::vector<std::string>& words);

// Runs the command; returns the exit status. A file that cannot be written
// throws std::runtime_error (status 1 in run_tool).
// -o never replaces a sites file of the lookup, nor any other.
int run_koyomi(const koyomi_options& o, const sites_lookup& lookup, std::ostream& out);

}  // namespace tovalin::cli
