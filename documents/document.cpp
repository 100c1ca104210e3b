/*
 * Builds a document from a site, a zone, dates and columns, and answers questions about its dates
 * and its times. make_document merges what the table and the chart need before calculating, so
 * both are served by a single run over the days.
 */
#include "documents/document.h"

#include <utility>

namespace tovalin::documents {

namespace {

// Everything either request asks for.
almanac::day_request either(almanac::day_request a, const almanac::day_request& b) {
  for (std::size_t i = 0; i < a.events.size(); ++i) a.events[i] = a.events[i] || b.events[i];
  a.day_length = a.day_length || b.day_length;
  a.moon = a.moon || b.moon;
  a.phase = a.phase || b.phase;
  a.calendar = a.calendar || b.calendar;
  return a;
}

}  // namespace

bool is_whole_year(const almanac::date_span& dates) {
  // The length is compared with that of the starting year, so 365 days from 1 January 2028, a leap
  // year, are not a whole year.
  return dates.first.month == 1 && dates.first.day == 1 &&
         dates.days == almanac::year_span(dates.first.year).days;
}

document make_document(const almanac::site& where, const almanac::time_zone& zone,
                       const almanac::date_span& dates, std::vector<quantity> columns,
                       language lang, document_extras extras) {
  const bool charted = extras.year_chart && (extras.chart_any_dates || is_whole_year(dates));
  // The columns are read here, before they are moved into the document below.
  almanac::day_request request = request_for(columns);
  if (charted) request = either(request, chart_request());
  almanac::calculator calc(where, zone, request);
  document doc{where, zone, dates, std::move(columns), lang, calc.days(dates), std::nullopt};
  // The chart reads the days just stored, which hold what it needs only because its request was
  // merged in above.
  if (charted) doc.chart = make_year_chart(doc.days, lang);
  return doc;
}

bool shows_repeated_hour(const document& doc) {
  for (const almanac::day_record& d : doc.days) {
    for (const auto& e : d.events) {
      if (e && e->at.pass != almanac::clock_pass::only) return true;
    }
    if (d.phase && d.phase->at.pass != almanac::clock_pass::only) return true;
    // A term's instant is checked too, since it can fall in the repeated hour when no event or
    // phase does.
    if (d.calendar && d.calendar->term_at &&
        d.calendar->term_at->pass != almanac::clock_pass::only) {
      return true;
    }
  }
  return false;
}

}  // namespace tovalin::documents
