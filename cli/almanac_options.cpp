#include "cli/almanac_options.h"

#include <algorithm>

#include "almanac/calendar.h"
#include "documents/ics.h"
#include "ephemeris/time_argument.h"

namespace tovalin::cli {

namespace {

const char* const almanac_option_names[] = {"--from", "--days",   "--month",     "--year",
                                            "--tz",   "--events", "--lang",      "--format",
                                            "--bom",  "-o",       "--all-sites", "--alarm"};

constexpr int most_days = 36600;
constexpr int max_alarm_minutes = 7 * 24 * 60;  // a week

std::string format_choices() {
  const auto formats = almanac::file_formats();
  std::string text;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (i > 0) text += i + 1 == formats.size() ? " or " : ", ";
    text += formats[i].name;
  }
  return text;
}

output_format format_of(const std::string& name) {
  if (const auto format = almanac::format_named(name)) return *format;
  throw usage_error("--format: expected " + format_choices());
}

std::vector<almanac::quantity> events_of(const std::string& list) {
  if (list == "all") {
    std::vector<almanac::quantity> all;
    for (const almanac::quantity_row& row : almanac::quantity_table) all.push_back(row.id);
    return all;
  }
  std::vector<almanac::quantity> events;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string name = list.substr(start, comma - start);
    const std::optional<almanac::quantity> q = almanac::quantity_named(name);
    if (!q) {
      throw usage_error("--events: unknown event kind \"" + name +
                        "\" (known: " + almanac::quantity_names() + ", or all)");
    }
    if (std::find(events.begin(), events.end(), *q) == events.end()) events.push_back(*q);
    if (comma == std::string::npos) return events;
    start = comma + 1;
  }
}

std::optional<civil_date> parse_month(const std::string& text) {
  int year = 0, month = 0;
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  if (!parse_whole_number(text.substr(0, 4), year) || !parse_whole_number(text.substr(5), month)) {
    return std::nullopt;
  }
  if (year < 1900 || month < 1 || month > 12) return std::nullopt;
  return civil_date{year, month, 1};
}

bool parse_value(const std::vector<std::string>& args, std::size_t& i, options& o) {
  const std::string& a = args[i];
  if (a == "--from") {
    o.from = parse_civil_date(value_of(args, i));
    if (!o.from) throw usage_error("--from: expected YYYY-MM-DD");
  } else if (a == "--days") {
    if (!parse_whole_number(value_of(args, i), o.days) || o.days < 1 || o.days > most_days) {
      throw usage_error("--days: expected a whole number from 1 to " + std::to_string(most_days));
    }
  } else if (a == "--month") {
    o.month = parse_month(value_of(args, i));
    if (!o.month) throw usage_error("--month: expected YYYY-MM");
  } else if (a == "--year") {
    int year = 0;
    const std::string v = value_of(args, i);
    if (v.size() != 4 || !parse_whole_number(v, year) || year < 1900) {
      throw usage_error("--year: expected YYYY");
    }
    o.year = year;
  } else if (a == "--tz") {
    o.tz = value_of(args, i);
    if (o.tz->empty()) throw usage_error("--tz: expected a zone name such as Europe/London");
  } else if (a == "--events") {
    o.events = events_of(value_of(args, i));
  } else if (a == "--lang") {
    const std::string v = value_of(args, i);
    if (v != "ja" && v != "en") throw usage_error("--lang: expected ja or en");
    o.lang = v == "ja" ? almanac::language::ja : almanac::language::en;
  } else if (a == "--format") {
    o.format = format_of(value_of(args, i));
  } else if (a == "--bom") {
    o.bom = true;
  } else if (a == "--alarm") {
    int minutes = 0;
    if (!parse_whole_number(value_of(args, i), minutes) || minutes > max_alarm_minutes) {
      throw usage_error("--alarm: expected minutes from 0 to 10080");
    }
    o.alarm_minutes = minutes;
  } else if (a == "--all-sites") {
    o.all_sites = true;
  } else if (a == "-o") {
    o.output_file = value_of(args, i);
    if (o.output_file->empty()) throw usage_error("-o: expected a file name");
  } else {
    return false;
  }
  return true;
}

bool in_model_dates(civil_date d) {
  return tovalin::in_model_range(encode_date_time(d.year, d.month, d.day));
}

// A calendar holds events: a list of columns for one names only events,
// unless it is every column (all), of which it takes the events.
void check_calendar_events(const options& o) {
  if (o.format != output_format::ics || !o.events ||
      o.events->size() == almanac::quantity_table.size()) {
    return;
  }
  for (const almanac::quantity q : *o.events) {
    if (!almanac::is_calendar_event(q)) {
      throw usage_error(
          std::string("--events: ") + almanac::quantity_info(q).name +
          " is not an event for a calendar (--format ics takes times, phase, holiday, "
          "solar_term, perigee, apogee and eclipse)");
    }
  }
}

std::string month_text(civil_date d) {
  return almanac::iso_date(d).substr(0, 7);
}

}  // namespace

std::optional<std::string> given_options::first_almanac_option() const {
  for (const char* name : almanac_option_names) {
    if (has(name)) return std::string(name);
  }
  return std::nullopt;
}

bool parse_almanac_option(const std::vector<std::string>& args, std::size_t& i, options& o,
                          given_options& given) {
  const std::string name = args[i];
  if (!parse_value(args, i, o)) return false;
  given.names.insert(name);
  return true;
}

void check_almanac_options(const options& o, const given_options& given) {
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
  if (o.from) {
    if (!in_model_dates(*o.from)) {
      throw usage_error("--from: " + almanac::iso_date(*o.from) + " is outside " +
                        model_dates_text());
    }
    if (!in_model_dates(almanac::add_days(*o.from, o.days - 1))) {
      throw usage_error("--days: the almanac would end after " +
                        almanac::iso_date(model_last_date) + ", the last date the model holds for");
    }
  }
  if (o.month) {
    const almanac::date_span m = almanac::month_span(o.month->year, o.month->month);
    if (!in_model_dates(m.first) || !in_model_dates(almanac::last_date(m))) {
      throw usage_error("--month: " + month_text(*o.month) + " is outside " + model_dates_text());
    }
  }
  if (o.year) {
    const almanac::date_span y = almanac::year_span(*o.year);
    if (!in_model_dates(y.first) || !in_model_dates(almanac::last_date(y))) {
      throw usage_error("--year: " + std::to_string(*o.year) + " is outside " + model_dates_text());
    }
  }
}

}  // namespace tovalin::cli
