#include "cli/eclipses.h"

#include "almanac/calendar.h"
#include "almanac/zone.h"
#include "cli/almanac_options.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/session.h"
#include "documents/eclipse_html.h"
#include "documents/eclipse_ics.h"
#include "documents/eclipse_writers.h"
#include "ephemeris/time_argument.h"
#include "text/number_text.h"
#include "text/terminal_text.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

double parse_bounded(const std::string& option, const std::string& text, double low, double high) {
  const std::optional<double> v = parse_number(text);
  if (!v || *v < low || *v > high) {
    throw usage_error(option + ": expected a decimal number from " + round_trip_text(low) + " to " +
                      round_trip_text(high));
  }
  return *v;
}

int parse_count(const std::string& option, const std::string& text, int low, int high) {
  int v = 0;
  if (!parse_whole_number(text, v) || v < low || v > high)
    throw usage_error(option + ": expected a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high));
  return v;
}

// The site options; false for any other.
bool parse_site_option(const std::vector<std::string>& words, std::size_t& i, eclipses_options& o) {
  const std::string& a = words[i];
  if (a == "--lat") {
    o.latitude = parse_bounded(a, value_of(words, i), -90, 90);
  } else if (a == "--lon") {
    o.longitude = parse_bounded(a, value_of(words, i), -180, 180);
  } else if (a == "--elevation") {
    o.elevation_m = parse_bounded(a, value_of(words, i), -500, 9000);
  } else if (a == "--ini") {
    o.ini = value_of(words, i);
  } else if (a == "--site") {
    o.site = value_of(words, i);
  } else if (a == "--global") {
    o.global = true;
  } else {
    return false;
  }
  return true;
}

// The span's options and the output's; false for any other.
bool parse_span_option(const std::vector<std::string>& words, std::size_t& i, eclipses_options& o) {
  const std::string& a = words[i];
  if (a == "--from") {
    o.from = parse_civil_date(value_of(words, i));
    if (!o.from) throw usage_error("--from: expected YYYY-MM-DD");
  } else if (a == "--years") {
    o.years = parse_count(a, value_of(words, i), 1, 200);
  } else if (a == "--year") {
    o.year = parse_count(a, value_of(words, i), 1900, 2100);
  } else if (a == "--kind") {
    const std::string v = value_of(words, i);
    if (v != "solar" && v != "lunar") throw usage_error("--kind: expected solar or lunar");
    o.solar = v == "solar";
    o.lunar = v == "lunar";
  } else if (a == "--format") {
    const std::string v = value_of(words, i);
    const std::optional<almanac::file_format> f = almanac::format_named(v);
    if (!f) throw usage_error("--format: expected text, csv, json, ics or html");
    o.format = *f;
  } else if (a == "--lang") {
    const std::string v = value_of(words, i);
    if (v != "ja" && v != "en") throw usage_error("--lang: expected ja or en");
    o.lang = v == "ja" ? almanac::language::ja : almanac::language::en;
  } else if (a == "--tz") {
    o.tz = value_of(words, i);
  } else if (a == "-o") {
    o.output_file = value_of(words, i);
  } else {
    return false;
  }
  return true;
}

void check_options(const eclipses_options& o, const std::vector<std::string>& words) {
  const auto given = [&](const char* name) {
    for (const std::string& w : words)
      if (w == name) return true;
    return false;
  };
  if (o.latitude.has_value() != o.longitude.has_value())
    throw usage_error(o.latitude ? "--lon: missing (--lat needs it)"
                                 : "--lat: missing (--lon needs it)");
  if (o.latitude && (o.ini || o.site))
    throw usage_error(std::string(o.ini ? "--ini" : "--site") +
                      ": cannot be combined with --lat/--lon");
  if (o.global && (o.latitude || o.ini || o.site)) throw usage_error("--global: takes no site");
  if (o.year && (o.from || given("--years")))
    throw usage_error("--year: cannot be combined with --from or --years");
}

std::optional<documents::eclipse_site> site_of(const eclipses_options& o,
                                               const sites_lookup& lookup, std::string& zone_key,
                                               std::ostream& err) {
  if (o.global) return std::nullopt;
  options site_options;
  site_options.latitude = o.latitude;
  site_options.longitude = o.longitude;
  site_options.ini = o.ini;
  site_options.site = o.site;
  const tool_site chosen = choose_site(site_options, lookup);
  for (const std::string& note : chosen.notes)
    err << "tovalin-cli: " << terminal_safe_lines(note) << '\n';
  const site_entry& e = chosen.site;
  zone_key = o.latitude ? "" : e.zone;
  return documents::eclipse_site{o.latitude ? "" : e.name, e.latitude_used(), e.longitude_used(),
                                 o.elevation_m};
}

almanac::time_zone zone_named(const std::string& name, const std::string& source) {
  try {
    return almanac::time_zone(name);
  } catch (const almanac::unknown_zone& e) {
    throw usage_error(source + ": " + e.what());
  }
}

// [from, to) in local dates, inside the model's range.
void choose_span(const eclipses_options& o, TDateTime now, documents::eclipse_request& r) {
  if (o.year) {
    r.from = {*o.year, 1, 1};
    r.to = {*o.year + 1, 1, 1};
  } else {
    r.from = o.from.value_or(almanac::local_date(r.zone.at(now)));
    r.to = {r.from.year + o.years, r.from.month,
            r.from.day == 29 && r.from.month == 2 ? 28 : r.from.day};
  }
  const civil_date first = model_first_date;
  const civil_date end{model_last_date.year, 3, 1};  // the day after the last
  const auto before = [](civil_date a, civil_date b) {
    return a.year != b.year     ? a.year < b.year
           : a.month != b.month ? a.month < b.month
                                : a.day < b.day;
  };
  if (before(r.from, first)) r.from = first;
  if (before(end, r.to)) r.to = end;
  if (!before(r.from, r.to))
    throw usage_error("eclipses: the span lies outside " + model_dates_text());
}

}  // namespace

eclipses_options parse_eclipses_options(const std::vector<std::string>& words) {
  eclipses_options o;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!parse_site_option(words, i, o) && !parse_span_option(words, i, o))
      throw usage_error(words[i] + ": not an eclipses option");
  }
  check_options(o, words);
  return o;
}

int run_eclipses(const eclipses_options& o, const sites_lookup& lookup, TDateTime now,
                 std::ostream& out, std::ostream& err) {
  documents::eclipse_request r;
  std::string zone_key;
  r.site = site_of(o, lookup, zone_key, err);
  if (o.tz) {
    r.zone = zone_named(*o.tz, "--tz");
  } else if (!zone_key.empty()) {
    r.zone = zone_named(zone_key, "the site's TZ");
  }
  choose_span(o, now, r);
  r.solar = o.solar;
  r.lunar = o.lunar;
  const documents::eclipse_document doc = documents::make_eclipse_document(r);
  const std::string generator = std::string("tovalin-cli ") + TOVALIN_VERSION;
  std::ostringstream text;
  switch (o.format) {
    case almanac::file_format::json:
      documents::write_eclipses_json(doc, generator, text);
      break;
    case almanac::file_format::csv:
      documents::write_eclipses_csv(doc, text);
      break;
    case almanac::file_format::ics:
      documents::write_eclipses_ics(doc, o.lang, text);
      break;
    case almanac::file_format::html:
      documents::write_eclipses_html(doc, o.lang, generator, text);
      break;
    case almanac::file_format::text:
      documents::write_eclipses_text(doc, o.lang, text);
      break;
  }
  deliver(text.str(), o.output_file, out, sites_file_read(o.ini, !o.global && !o.latitude, lookup));
  return 0;
}

}  // namespace tovalin::cli
