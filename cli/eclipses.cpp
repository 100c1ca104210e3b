/*
 * Reads the eclipses command's words, searches a span of dates for eclipses and writes them in the
 * chosen format. run_eclipses fills one request step by step: the site first, since it may bring a
 * zone, then the zone, then the span, whose default start is today in that zone. The finished
 * request goes to almanac::eclipses_in, and the document that comes back to one of the writers.
 * The text is complete in memory before deliver gets it.
 */
#include "cli/eclipses.h"

#include <set>
#include <sstream>

#include "almanac/calendar.h"
#include "almanac/eclipse_span.h"
#include "almanac/zone.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/shared_options.h"
#include "documents/eclipse_html.h"
#include "documents/eclipse_ics.h"
#include "documents/eclipse_writers.h"
#include "ephemeris/time_argument.h"
#include "text/number_text.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

// Sets both flags, so just one kind is left on; without the option both keep their default of
// true.
option_rule kind_option(eclipses_options& o) {
  return {"--kind", true, [&o](const std::string& kind) {
            if (kind != "solar" && kind != "lunar") {
              throw usage_error("--kind: expected solar or lunar");
            }
            o.solar = kind == "solar";
            o.lunar = kind == "lunar";
          }};
}

option_rule global_option(eclipses_options& o) {
  return {"--global", false, [&o](const std::string&) { o.global = true; }};
}

// An empty text stands for a missing number and leaves n at 1, so a bare --next asks for one
// eclipse. 0, 1001 or a word is refused.
option_rule next_option(eclipses_options& o) {
  option_rule rule{"--next", true, [&o](const std::string& text) {
                     int n = 1;
                     if (!text.empty() && (!parse_whole_number(text, n) || n < 1 || n > 1000))
                       throw usage_error("--next: expected a whole number from 1 to 1000");
                     o.next = n;
                   }};
  rule.value_optional = true;
  return rule;
}

option_rule visible_option(eclipses_options& o) {
  return {"--visible", false, [&o](const std::string&) { o.visible = true; }};
}

option_rule no_penumbral_option(eclipses_options& o) {
  return {"--no-penumbral", false, [&o](const std::string&) { o.penumbral = false; }};
}

// o.years holds 10 even when --years was not typed, so only the set of names can tell whether it
// was given. --from goes with --next and --years but not with --year, which fixes its own start.
void check_options(const eclipses_options& o, const std::set<std::string>& given) {
  check_coordinates(o.latitude, o.longitude, given);
  if (o.global && (o.latitude || o.ini || o.site)) throw usage_error("--global: takes no site");
  if (o.global && o.visible) throw usage_error("--visible: needs a site, --global takes none");
  if (o.next && (o.year || given.count("--years") != 0))
    throw usage_error("--next: cannot be combined with --year or --years");
  if (o.year && (o.from || given.count("--years") != 0))
    throw usage_error("--year: cannot be combined with --from or --years");
}

// With --global this returns before touching zone_key, so the key stays empty and the caller falls
// back on --tz or the request's own zone.
std::optional<documents::eclipse_site> site_of(const eclipses_options& o,
                                               const sites_lookup& lookup, std::string& zone_key,
                                               std::ostream& err) {
  if (o.global) return std::nullopt;
  const tool_site chosen = announced_site(place_options_of(o), lookup, err);
  const almanac_site s = computing_site(chosen);
  zone_key = s.zone_key;
  return documents::eclipse_site{s.where.name, s.where.latitude, s.where.longitude, o.elevation_m};
}

// [from, to) in local dates, inside the model's range.
void choose_span(const eclipses_options& o, TDateTime now, documents::eclipse_request& r) {
  // The month and day are written out, and only the year follows model_last_date. If the model's
  // last day moves, this line must be changed with it.
  const civil_date end{model_last_date.year, 3, 1};  // the day after the last
  if (o.year) {
    r.from = {*o.year, 1, 1};
    r.to = {*o.year + 1, 1, 1};
  } else if (o.next) {
    r.from = o.from.value_or(almanac::local_date(r.zone.at(now)));
    r.to = end;
  } else {
    r.from = o.from.value_or(almanac::local_date(r.zone.at(now)));
    // 29 February becomes the 28th, as the end year may have no 29th: 10 years from 2024-02-29 end
    // before 2034-02-28.
    r.to = {r.from.year + o.years, r.from.month,
            r.from.day == 29 && r.from.month == 2 ? 28 : r.from.day};
  }
  // Refused as every command refuses dates outside the model's, never
  // clipped: a span that silently starts or ends elsewhere reads as complete.
  check_model_date("--from", r.from);
  // The last day searched is the one before r.to. From 2095-01-01 the default 10 years would reach
  // 2104-12-31, past the model's end, and are refused.
  check_span_end(o.year ? "--year" : "--years", almanac::add_days(r.to, -1));
}

}  // namespace

eclipses_options parse_eclipses_options(const std::vector<std::string>& words) {
  eclipses_options o;
  // The rules hold references into o, so o must stay in place until read_options is done.
  const std::vector<option_rule> rules = {
      latitude_option(o.latitude),
      longitude_option(o.longitude),
      elevation_option(o.elevation_m),
      ini_option(o.ini),
      site_option(o.site),
      global_option(o),
      from_option(o.from),
      years_option(o.years),
      year_option(o.year, model_first_date.year + 1, model_last_date.year - 1),
      kind_option(o),
      format_option(o.format),
      lang_option(o.lang),
      tz_option(o.tz),
      output_option(o.output_file),
      next_option(o),
      visible_option(o),
      no_penumbral_option(o)};
  const std::set<std::string> given = read_options(
      words, rules, [](const std::string& word) { return word + ": not an eclipses option"; });
  check_options(o, given);
  return o;
}

int run_eclipses(const eclipses_options& o, const sites_lookup& lookup, TDateTime now,
                 std::ostream& out, std::ostream& err) {
  documents::eclipse_request r;
  std::string zone_key;
  r.site = site_of(o, lookup, zone_key, err);
  // When neither --tz nor the site names a zone, r.zone keeps the value the request was created
  // with.
  if (o.tz) {
    r.zone = zone_named(*o.tz, "--tz");
  } else if (!zone_key.empty()) {
    r.zone = zone_named(zone_key, "the site's TZ");
  }
  choose_span(o, now, r);
  r.solar = o.solar;
  r.lunar = o.lunar;
  // With --global there is no site, so --next then counts eclipses wherever they are seen.
  r.next = o.next;
  // --next with a site answers "when can I see one from here".
  r.seen_only = o.visible || (o.next && r.site);
  r.penumbral = o.penumbral;
  const documents::eclipse_document doc = almanac::eclipses_in(r);
  // Finding too few is not a failure: the note goes to standard error, those found are still
  // written, and the status stays 0. The date named is the first one not searched, hence "before".
  if (o.next && int(doc.eclipses.size()) < *o.next)
    err << "tovalin-cli: eclipses: " << doc.eclipses.size() << " of the " << *o.next
        << " asked for found before " << almanac::iso_date(doc.request.to) << '\n';
  const std::string generator = std::string("tovalin-cli ") + TOVALIN_VERSION;
  std::ostringstream text;
  // There is no default case, so a compiler that checks enum switches can point out a new format;
  // without a case of its own it would deliver empty text.
  switch (o.format) {
    case documents::file_format::json:
      documents::write_eclipses_json(doc, generator, text);
      break;
    case documents::file_format::csv:
      documents::write_eclipses_csv(doc, text);
      break;
    case documents::file_format::ics:
      documents::write_eclipses_ics(doc, o.lang, text);
      break;
    case documents::file_format::html:
      documents::write_eclipses_html(doc, o.lang, generator, text);
      break;
    case documents::file_format::text:
      documents::write_eclipses_text(doc, o.lang, text);
      break;
  }
  // Neither --global nor given coordinates count as a use of the sites file, so the list may be
  // empty and is tested before front().
  const std::vector<std::string> read = sites_file_read(o.ini, !o.global && !o.latitude, lookup);
  deliver(text.str(), o.output_file, out,
          sites_kept_from_output(lookup, read.empty() ? std::string() : read.front()));
  return 0;
}

}  // namespace tovalin::cli
