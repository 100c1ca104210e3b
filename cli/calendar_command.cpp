/*
 * Reads the calendar command's words and carries it out: it settles the site, then the zone, then
 * the months to show, and renders them as PDF or HTML. The whole result is built in memory before
 * deliver is called, so an error while choosing or rendering comes before anything is written as
 * output. parse_calendar_options guarantees that just one of month and year is set, and
 * run_calendar relies on it.
 */
#include "cli/calendar_command.h"

#include <set>
#include <sstream>

#include "almanac/zone.h"
#include "cli/calendar_pdf.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/shared_options.h"
#include "documents/calendar_sheet.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

option_rule week_start_option(almanac::week_start& into) {
  return {"--week-start", true, [&into](const std::string& day) {
            if (day != "sunday" && day != "monday") {
              throw usage_error("--week-start: expected sunday or monday");
            }
            into = day == "monday" ? almanac::week_start::monday : almanac::week_start::sunday;
          }};
}

option_rule page_format_option(bool& pdf) {
  return {"--format", true, [&pdf](const std::string& format) {
            if (format != "pdf" && format != "html") {
              throw usage_error("--format: expected pdf or html");
            }
            pdf = format == "pdf";
          }};
}

}  // namespace

calendar_options parse_calendar_options(const std::vector<std::string>& words) {
  calendar_options o;
  std::string latitude_text;
  std::string longitude_text;
  const std::set<std::string> given = read_options(
      words,
      {month_option(o.month), year_option(o.year, 1900, 2100), week_start_option(o.start),
       page_format_option(o.pdf), latitude_option(o.latitude, &latitude_text),
       longitude_option(o.longitude, &longitude_text), ini_option(o.ini), site_option(o.site),
       tz_option(o.tz), output_option(o.output_file)},
      [](const std::string& word) { return word + ": not a calendar option"; });
  // Equal means both or neither was given, and both cases are refused. That is why run_calendar
  // may read *o.year whenever o.month is empty.
  if (o.month.has_value() == o.year.has_value()) {
    throw usage_error("calendar: give one of --month YYYY-MM and --year YYYY");
  }
  check_coordinates(o.latitude, o.longitude, given);
  // With no coordinates typed this is just a comma and a space, so test o.latitude, not this text,
  // to learn whether a place was given.
  o.coordinates_text = latitude_text + ", " + longitude_text;
  return o;
}

int run_calendar(const calendar_options& o, const sites_lookup& lookup, std::ostream& out,
                 std::ostream& err) {
  options site_options = place_options_of(o);
  site_options.coordinates_text = o.coordinates_text;
  const tool_site chosen = announced_site(site_options, lookup, err);
  const almanac_site site = computing_site(chosen);
  // --tz wins over the site's own zone, and the default serves when neither is set. The second
  // argument says where the name came from.
  const almanac::time_zone zone = o.tz ? zone_named(*o.tz, "--tz")
                                  : site.zone_key.empty()
                                      ? almanac::time_zone(almanac::default_zone_name)
                                      : zone_named(site.zone_key, "the site's TZ");
  // The months shown: a year at the model's ends keeps the months it holds.
  std::vector<int> months;
  const int year = o.month ? o.month->year : *o.year;
  // With --month the loop runs once, so 2024-03 tries only month 3; with --year it runs from 1 to
  // 12.
  for (int month = o.month ? o.month->month : 1; month <= (o.month ? o.month->month : 12);
       ++month) {
    // A month outside the model's range is dropped from a year but is an error when asked for by
    // itself.
    if (almanac::month_in_model_range(zone, year, month)) {
      months.push_back(month);
    } else if (o.month) {
      throw usage_error("--month: " + std::to_string(year) + "-" + (month < 10 ? "0" : "") +
                        std::to_string(month) + " lies outside " + model_dates_text());
    }
  }
  // Only --year can get here with no months, since --month has thrown in the loop.
  if (months.empty())
    throw usage_error("--year: " + std::to_string(year) + " lies outside " + model_dates_text());
  std::string bytes;
  if (o.pdf) {
    // The fields are filled by position, so this list must follow the order of
    // calendar_pdf_request.
    bytes = calendar_pdf({site.where, zone.name(), year, months, o.start});
  } else {
    std::vector<almanac::calendar_page> pages;
    for (const int month : months) {
      pages.push_back(almanac::make_calendar_page(site.where, zone, year, month, o.start));
    }
    std::ostringstream html;
    documents::write_calendar_html(pages, std::string("tovalin-cli ") + TOVALIN_VERSION, html);
    bytes = html.str();
  }
  // The list may be empty, and front() needs an element, hence the test below.
  const std::vector<std::string> read = sites_file_read(o.ini, !o.latitude, lookup);
  deliver(bytes, o.output_file, out,
          sites_kept_from_output(lookup, read.empty() ? std::string() : read.front()));
  return 0;
}

}  // namespace tovalin::cli
