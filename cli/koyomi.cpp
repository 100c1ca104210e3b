#include "cli/koyomi.h"

#include <sstream>

#include "calendar/koyomi.h"
#include "cli/almanac_options.h"
#include "cli/options.h"
#include "cli/output.h"
#include "documents/koyomi_writers.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

int parse_year(const std::string& text) {
  int year = 0;
  if (!parse_whole_number(text, year) || year < calendar::koyomi_first_year ||
      year > calendar::koyomi_last_year) {
    throw usage_error("--year: expected a year from " +
                      std::to_string(calendar::koyomi_first_year) + " to " +
                      std::to_string(calendar::koyomi_last_year));
  }
  return year;
}

double parse_degrees(const std::string& option, const std::string& text, double limit) {
  const std::optional<double> v = parse_number(text);
  if (!v || *v < -limit || *v > limit)
    throw usage_error(option + ": expected degrees from " +
                      std::to_string(static_cast<int>(-limit)) + " to " +
                      std::to_string(static_cast<int>(limit)));
  return *v;
}

}  // namespace

koyomi_options parse_koyomi_options(const std::vector<std::string>& words) {
  koyomi_options o;
  bool has_year = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& a = words[i];
    if (a == "--year") {
      o.year = parse_year(value_of(words, i));
      has_year = true;
    } else if (a == "--format") {
      const std::optional<almanac::file_format> f = almanac::format_named(value_of(words, i));
      if (!f) throw usage_error("--format: expected text, csv, json, ics or html");
      o.format = *f;
    } else if (a == "--lang") {
      const std::string v = value_of(words, i);
      if (v != "ja" && v != "en") throw usage_error("--lang: expected ja or en");
      o.lang = v == "ja" ? almanac::language::ja : almanac::language::en;
    } else if (a == "-o") {
      o.output_file = value_of(words, i);
    } else if (a == "--lat") {
      o.latitude = parse_degrees(a, value_of(words, i), 90);
    } else if (a == "--lon") {
      o.longitude = parse_degrees(a, value_of(words, i), 180);
    } else {
      throw usage_error(a + ": not a koyomi option");
    }
  }
  if (!has_year) throw usage_error("koyomi: --year is missing");
  if (o.latitude.has_value() != o.longitude.has_value())
    throw usage_error(o.latitude ? "--lon: missing (--lat needs it)"
                                 : "--lat: missing (--lon needs it)");
  return o;
}

int run_koyomi(const koyomi_options& o, std::ostream& out) {
  const calendar::koyomi_year year = calendar::make_koyomi(o.year);
  documents::koyomi_context context;
  context.lang = o.lang;
  context.generator = std::string("tovalin-cli ") + TOVALIN_VERSION;
  std::optional<documents::eclipse_site> site;
  if (o.latitude) site = documents::eclipse_site{"", *o.latitude, *o.longitude, 0};
  context.moon = documents::make_koyomi_moon(o.year, site);
  std::ostringstream text;
  documents::koyomi_writer_for(o.format)(year, context, text);
  deliver(text.str(), o.output_file, out);
  return 0;
}

}  // namespace tovalin::cli
