/*
 * Builds the rules that read the almanac's options into an options object, then checks the
 * combinations that one rule alone cannot judge. Each rule writes through a reference to o, so o
 * must stay in place while the rules are in use. check_almanac_options comes after the reading,
 * because it needs both the values and the names that were typed. Bad input ends in usage_error in
 * either step.
 */
#include "cli/almanac_options.h"

#include <algorithm>

#include "almanac/calendar.h"
#include "cli/shared_options.h"
#include "documents/ics.h"
#include "ephemeris/time_argument.h"

namespace tovalin::cli {

namespace {

// A rule added to almanac_rules needs its name here too, or first_almanac_option will pass it
// over.
const char* const almanac_option_names[] = {"--from", "--days",   "--month",     "--year",
                                            "--tz",   "--events", "--lang",      "--format",
                                            "--bom",  "-o",       "--all-sites", "--alarm"};

// The years the model holds whole: 1901 to 2099.
constexpr int first_whole_year = model_first_date.year + 1;
constexpr int last_whole_year = model_last_date.year - 1;
// The + 1 and - 1 above are right only while the model's end years are partial. If it came to
// start on 1 January, the build would stop here instead of a whole year being refused.
static_assert(model_first_date.month > 1 || model_first_date.day > 1,
              "the model's first year is partial");
static_assert(model_last_date.month < 12 || model_last_date.day < 31,
              "the model's last year is partial");

// Only the whole text "all" means every kind. Repeated names keep their first place, so the
// columns follow the order typed, and an empty item between commas is looked up like a name, not
// skipped.
std::vector<documents::quantity> events_of(const std::string& list) {
  if (list == "all") {
    std::vector<documents::quantity> all;
    for (const documents::quantity_row& row : documents::quantity_table) all.push_back(row.id);
    return all;
  }
  std::vector<documents::quantity> events;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    // At the last name comma is npos, and substr cuts the huge length at the end of the text.
    // "phase,times" gives "phase" (start 0, comma 5), then "times" from 6.
    const std::string name = list.substr(start, comma - start);
    const std::optional<documents::quantity> q = documents::quantity_named(name);
    if (!q) {
      throw usage_error("--events: unknown event kind \"" + name +
                        "\" (known: " + documents::quantity_names() + ", or all)");
    }
    if (std::find(events.begin(), events.end(), *q) == events.end()) events.push_back(*q);
    if (comma == std::string::npos) return events;
    start = comma + 1;
  }
}

std::vector<option_rule> almanac_only_rules(options& o) {
  return {
      {"--events", true, [&o](const std::string& list) { o.events = events_of(list); }},
      {"--bom", false, [&o](const std::string&) { o.bom = true; }},
      alarm_option(o.alarm_minutes),
      {"--all-sites", false, [&o](const std::string&) { o.all_sites = true; }},
  };
}

// A calendar holds events: a list of columns for one names only events,
// unless it is every column (all), of which it takes the events.
void check_calendar_events(const options& o) {
  // events_of drops repeats, so a list as long as the table names every kind and passes just as
  // "all" does.
  if (o.format != output_format::ics || !o.events ||
      o.events->size() == documents::quantity_table.size()) {
    return;
  }
  for (const documents::quantity q : *o.events) {
    if (!documents::is_calendar_event(q)) {
      throw usage_error(
          std::string("--events: ") + documents::quantity_info(q).name +
          " is not an event for a calendar (--format ics takes times, phase, holiday, "
          "solar_term, perigee, apogee and eclipse)");
    }
  }
}

}  // namespace

std::optional<std::string> given_options::first_almanac_option() const {
  for (const char* name : almanac_option_names) {
    if (has(name)) return std::string(name);
  }
  return std::nullopt;
}

std::vector<option_rule> almanac_rules(options& o) {
  std::vector<option_rule> rules = {
      from_option(o.from),     days_option(o.days),
      month_option(o.month),   year_option(o.year, first_whole_year, last_whole_year),
      tz_option(o.tz),         lang_option(o.lang),
      format_option(o.format), output_option(o.output_file)};
  for (option_rule& rule : almanac_only_rules(o)) rules.push_back(std::move(rule));
  return rules;
}

void check_almanac_options(const options& o, const given_options& given) {
  // Counted from the names typed, because o.days holds a number whether or not --days was given.
  const int spans = given.has("--days") + given.has("--month") + given.has("--year");
  if (spans > 1) throw usage_error("--days, --month and --year: give one of them");
  if (o.from && (o.month || o.year)) {
    throw usage_error(std::string(o.month ? "--month" : "--year") +
                      ": cannot be combined with --from");
  }
  if (o.bom && o.format != output_format::csv) throw usage_error("--bom: only for --format csv");
  if (o.alarm_minutes && o.format != output_format::ics) {
    throw usage_error("--alarm: only for --format ics");
  }
  if (o.all_sites && (o.site || o.latitude)) {
    throw usage_error(std::string(o.site ? "--site" : "--lat/--lon") +
                      ": cannot be combined with --all-sites");
  }
  check_calendar_events(o);
  // --from and --month are checked as they are read (shared_options.h).
  if (o.from) check_span_end("--days", almanac::add_days(*o.from, o.days - 1));
}

}  // namespace tovalin::cli
