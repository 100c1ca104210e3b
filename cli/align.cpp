/*
 * Turns the words after align into options, the options into an alignment request, and the result
 * into one document in the chosen format. Parsing checks each value by itself and then the
 * combinations; the summit's name, the site, the zone and the dates are resolved only when the
 * command runs. The zone has to be settled before the span, because the default start is today in
 * that zone. The document is built in memory and delivered last, so an error on the way delivers
 * nothing.
 */
#include "cli/align.h"

#include <set>
#include <sstream>

#include "almanac/summit_alignments.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/shared_options.h"
#include "documents/align_writers.h"
#include "ephemeris/time_argument.h"
#include "places/summits.h"
#include "text/terminal_text.h"
#include "time/instant.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

// The rule keeps a reference to into and the bare name and expected pointers, so all of them must
// outlive it. Both limits are accepted: a latitude of exactly 90 passes.
option_rule align_number_option(const char* name, double low, double high, const char* expected,
                                std::optional<double>& into) {
  return {name, true, [name, low, high, expected, &into](const std::string& text) {
            const std::optional<double> value = parse_number(text);
            if (!value || *value < low || *value > high)
              throw usage_error(std::string(name) + ": expected " + expected);
            into = value;
          }};
}

option_rule body_option(align_options& o) {
  return {"--body", true, [&o](const std::string& body) {
            if (body != "sun" && body != "moon" && body != "both")
              throw usage_error("--body: expected sun, moon or both");
            // Each flag is cleared by the other body's name: sun leaves sun true and moon false,
            // while both leaves the two true.
            o.sun = body != "moon";
            o.moon = body != "sun";
          }};
}

option_rule refraction_option(double& into) {
  return {"--refraction", true, [&into](const std::string& text) {
            const std::optional<double> value = parse_number(text);
            // The upper limit is exclusive, unlike those of align_number_option: 0 is accepted and
            // 1 is refused.
            if (!value || *value < 0 || *value >= 1)
              throw usage_error("--refraction: expected a coefficient from 0 to below 1 (0.13)");
            into = *value;
          }};
}

// The tests build on one another: the name and the coordinates exclude each other, one of them
// must be present, and coordinates must come as a full set of three. align_target_of depends on
// this when it dereferences them.
void check_align_options(const align_options& o, const std::set<std::string>& given) {
  check_coordinates(o.latitude, o.longitude, given);
  // True as soon as one of the three is given, so that a lone --target-lat is reported as
  // incomplete and not as a missing target.
  const bool point = o.target_latitude || o.target_longitude || o.target_height;
  if (o.target && point)
    throw usage_error(
        "--target: cannot be combined with --target-lat/--target-lon/--target-height");
  if (!o.target && !point)
    throw usage_error(
        "--target: missing (a summit's name, or --target-lat, --target-lon and "
        "--target-height)");
  if (point && !(o.target_latitude && o.target_longitude && o.target_height))
    throw usage_error("--target-lat, --target-lon and --target-height: all three are needed");
  // o.days holds 365 even when the user gave no --days, so only the set of given options can tell
  // whether it was typed.
  if (o.year && (o.from || given.count("--days") != 0))
    throw usage_error("--year: cannot be combined with --from or --days");
}

// The one summit the name gives; several of the same name are listed.
almanac::alignment_target align_target_of(const align_options& o) {
  // Without a name, check_align_options has made sure that all three values are present.
  if (!o.target) return {"", *o.target_latitude, *o.target_longitude, *o.target_height, false};
  const std::vector<places::summit> found = places::find_summits(*o.target, 10);
  if (found.empty())
    throw usage_error("--target: no summit named " + *o.target + " in GSI's list of " +
                      std::to_string(places::summit_count()) +
                      " (give --target-lat, --target-lon and --target-height for another)");
  // Counts the leading results that match as well as the first, so it relies on find_summits
  // putting the best matches first. If two share the best match and a third is weaker, best is 2
  // and only those two are listed as ambiguous.
  std::size_t best = 0;
  while (best < found.size() && found[best].match == found[0].match) ++best;
  if (best > 1) {
    std::string list = "--target: " + *o.target + " names " + std::to_string(best) +
                       " summits; add the prefecture after a comma (\"大山, 鳥取\"):";
    for (std::size_t i = 0; i < best; ++i) list += "\n  " + places::summit_line(found[i]);
    throw usage_error(list);
  }
  const places::summit& s = found[0];
  return {s.name, s.latitude, s.longitude, s.height_m, true};
}

// Sets r.from and the exclusive end r.to: --year 2024 gives 2024-01-01 to 2025-01-01, and --days 1
// ends on the day after the start. r.zone must already be set, since it decides which date now
// falls on.
void choose_align_span(const align_options& o, TDateTime now, almanac::alignment_request& r) {
  if (o.year) {
    r.from = {*o.year, 1, 1};
    r.to = {*o.year + 1, 1, 1};
  } else {
    r.from = o.from.value_or(almanac::local_date(r.zone.at(now)));
    r.to = time::to_civil_date(time::to_sys_days(r.from) + std::chrono::days{o.days});
  }
  const auto before = [](civil_date a, civil_date b) {
    return time::to_sys_days(a) < time::to_sys_days(b);
  };
  const civil_date first = model_first_date;
  // r.to is the day after the last one computed, so it may equal this bound; a span ending on 1
  // March of the model's last year is still accepted.
  const civil_date end{model_last_date.year, 3, 1};
  if (before(r.from, first) || before(end, r.to))
    throw usage_error("align: the span must lie within " + model_dates_text());
}

}  // namespace

align_options parse_align_options(const std::vector<std::string>& words) {
  align_options o;
  // The rules write into o through references, so they must be used up while o is still this
  // function's local.
  const std::vector<option_rule> rules = {
      {"--target", true,
       [&o](const std::string& text) {
         if (text.empty()) throw usage_error("--target: expected a summit's name");
         o.target = text;
       }},
      align_number_option("--target-lat", -90, 90, "a decimal number from -90 to 90",
                          o.target_latitude),
      align_number_option("--target-lon", -180, 180, "a decimal number from -180 to 180",
                          o.target_longitude),
      align_number_option("--target-height", -500, 9000, "a decimal number from -500 to 9000",
                          o.target_height),
      body_option(o),
      refraction_option(o.refraction_k),
      latitude_option(o.latitude),
      longitude_option(o.longitude),
      {"--elevation", true,
       [&o](const std::string& text) {
         // The shared elevation rule fills a plain double. Going through a local leaves
         // o.elevation_m empty unless the option was given and valid, and run_align needs that
         // difference to fall back on the site's own elevation.
         double metres = 0;
         elevation_option(metres).apply(text);
         o.elevation_m = metres;
       }},
      ini_option(o.ini),
      site_option(o.site),
      from_option(o.from),
      days_option(o.days),
      year_option(o.year, 1901, 2099),
      format_option(o.format),
      lang_option(o.lang),
      tz_option(o.tz),
      output_option(o.output_file)};
  const std::set<std::string> given = read_options(
      words, rules, [](const std::string& word) { return word + ": not an align option"; });
  // Runs after all the words are read, so the order in which options are typed does not affect the
  // combination checks.
  check_align_options(o, given);
  return o;
}

int run_align(const align_options& o, const sites_lookup& lookup, TDateTime now, std::ostream& out,
              std::ostream& err) {
  almanac::alignment_request r;
  r.target = align_target_of(o);
  const tool_site chosen = announced_site(place_options_of(o), lookup, err);
  const almanac_site s = computing_site(chosen);
  r.site = {s.where.name, s.where.latitude, s.where.longitude,
            o.elevation_m.value_or(chosen.site.elevation_used())};
  // --tz wins over the zone of the site; with neither, r.zone keeps the default of a new request.
  if (o.tz) {
    r.zone = zone_named(*o.tz, "--tz");
  } else if (!s.zone_key.empty()) {
    r.zone = zone_named(s.zone_key, "the site's TZ");
  }
  choose_align_span(o, now, r);
  r.sun = o.sun;
  r.moon = o.moon;
  r.refraction_k = o.refraction_k;
  const almanac::alignment_span span = almanac::alignments_in(r);
  // Writing goes to a string first, so neither out nor the -o file receives part of a document if
  // a writer throws.
  std::ostringstream text;
  switch (o.format) {
    case documents::file_format::json:
      documents::write_alignments_json(span, text);
      break;
    case documents::file_format::csv:
      documents::write_alignments_csv(span, text);
      break;
    case documents::file_format::ics:
      documents::write_alignments_ics(span, o.lang, text);
      break;
    case documents::file_format::html:
      documents::write_alignments_html(span, o.lang, std::string("tovalin-cli ") + TOVALIN_VERSION,
                                       text);
      break;
    case documents::file_format::text:
      documents::write_alignments_text(span, o.lang, text);
      break;
  }
  // For CSV, JSON and iCalendar the notices go to the error stream, apart from the data, so a
  // program reading out gets only the document.
  if (o.format != documents::file_format::text && o.format != documents::file_format::html) {
    for (const std::string& notice : documents::alignment_notices(span, o.lang))
      err << "tovalin-cli: " << terminal_safe_lines(notice) << '\n';
  }
  const std::vector<std::string> read = sites_file_read(o.ini, !o.latitude, lookup);
  // No sites file may have been read, for example when coordinates were given; front() on an empty
  // vector would be undefined, so an empty path is passed instead.
  deliver(text.str(), o.output_file, out,
          sites_kept_from_output(lookup, read.empty() ? std::string() : read.front()));
  return 0;
}

}  // namespace tovalin::cli
