/*
 * Reads the koyomi options into a plain struct, then builds the year's record, formats it with the
 * writer for the chosen format and delivers the text.
 */
#include "cli/koyomi.h"

#include <set>
#include <sstream>

#include "almanac/koyomi.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/shared_options.h"
#include "documents/koyomi_writers.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

koyomi_options parse_koyomi_options(const std::vector<std::string>& words) {
  koyomi_options o;
  std::optional<int> year;
  const std::set<std::string> given =
      read_options(words,
                   {year_option(year, calendar::koyomi_first_year, calendar::koyomi_last_year),
                    format_option(o.format), lang_option(o.lang), output_option(o.output_file),
                    latitude_option(o.latitude), longitude_option(o.longitude)},
                   [](const std::string& word) { return word + ": not a koyomi option"; });
  // Kept as an optional until here, so that a missing --year is told apart from a number.
  if (!year) throw usage_error("koyomi: --year is missing");
  o.year = *year;
  check_coordinates(o.latitude, o.longitude, given);
  return o;
}

int run_koyomi(const koyomi_options& o, const sites_lookup& lookup, std::ostream& out) {
  std::optional<documents::eclipse_site> site;
  // Only the latitude is tested, so callers must set both coordinates or neither.
  if (o.latitude) site = documents::eclipse_site{"", *o.latitude, *o.longitude, 0};
  const almanac::koyomi_record koyomi = almanac::make_koyomi_record(o.year, site);
  const documents::koyomi_context context{o.lang, std::string("tovalin-cli ") + TOVALIN_VERSION};
  // Formatted in memory first: a writer that throws does so before the output is opened.
  std::ostringstream text;
  documents::koyomi_writer_for(o.format)(koyomi, context, text);
  deliver(text.str(), o.output_file, out, sites_kept_from_output(lookup));
  return 0;
}

}  // namespace tovalin::cli
