#pragma once
// A whole almanac as the writers render it: computed once, with its time
// zone resolved and, for a whole year, its chart, so that every writer
// (text, CSV, JSON, calendar, printed page, window) renders the same figures
// and none computes or looks a zone up again.

#include <optional>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "documents/quantities.h"
#include "documents/year_chart.h"

namespace tovalin::documents {

struct document {
  almanac::site where;
  almanac::time_zone zone;
  almanac::date_span dates;
  std::vector<quantity> columns;  // in the order they are shown
  language lang = language::ja;
  std::vector<almanac::day_record> days;  // one per date of `dates`, in order
  // The chart of the year, when it was asked for and the dates are one
  // whole calendar year.
  std::optional<year_chart> chart;
};

// What to compute beside the columns.
struct document_extras {
  // The year chart, when the dates are one whole calendar year: the days
  // are then computed with chart_request() too.
  bool year_chart = false;
  // With year_chart, the chart whatever the dates: the window charts the
  // part of 1900 and of 2100 the model's range holds (from 1900-03-01, to
  // 2100-02-28), where a printed page is refused.
  bool chart_any_dates = false;
};

// Computes the document's days for these columns (request_for(columns)),
// and what the extras ask for.
document make_document(const almanac::site& where, const almanac::time_zone& zone,
                       const almanac::date_span& dates, std::vector<quantity> columns,
                       language lang, document_extras extras = {});

// Whether the dates are one whole calendar year (January 1 to December 31).
bool is_whole_year(const almanac::date_span& dates);

// Whether a shown time falls in an hour the zone's clocks repeat, so that
// the document must say how the two passes are told apart.
bool shows_repeated_hour(const document& doc);

}  // namespace tovalin::documents
