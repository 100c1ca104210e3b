#pragma once
// A table of the daily events for a run of days at one site.

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/sites_source.h"
#include "ephemeris/datetime.h"
#include "sky/day_events.h"

namespace tovalin::cli {

// One event of a day: empty time and bearing when the day has none.
struct almanac_event {
  std::string time;               // "hh:nn:ss" as the window shows it, or empty
  std::string bearing;            // bearing text as the window shows it, or empty
  std::optional<double> azimuth;  // degrees, for a rise or a set that happens
};

struct almanac_row {
  TDateTime day;     // local midnight
  std::string date;  // "YYYY-MM-DD"
  // Indexed like day_event_table.
  std::array<almanac_event, day_event_table.size()> events;
  double moon_age_at_noon;  // days
  std::string new_moon;     // "hh:nn:ss" on the day of a new moon, else empty

  const almanac_event& operator[](day_event e) const { return events[static_cast<std::size_t>(e)]; }
};

// Rows for `days` days from the local midnight `first_day`, with the same
// searches and formats as the window's daily panel.
std::vector<almanac_row> almanac_rows(TDateTime first_day, int days, double latitude,
                                      double longitude);

// Writes rows as aligned text with Japanese headings, CSV or JSON.
void write_almanac(const std::vector<almanac_row>& rows, output_format format, std::ostream& out);

// Runs the almanac command; returns the exit status.
int run_almanac(const options& o, const sites_lookup& lookup, std::ostream& out, std::ostream& err);

}  // namespace tovalin::cli
