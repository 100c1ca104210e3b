#pragma once
// A table of the daily events for a run of days at one site.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "ephemeris/datetime.h"

namespace tovalin::cli {

// One rise or set: empty time and bearing when the day has none.
struct almanac_event {
  std::string time;               // "hh:nn:ss" as the window shows it, or empty
  std::string bearing;            // bearing text as the window shows it, or empty
  std::optional<double> azimuth;  // degrees
};

struct almanac_row {
  TDateTime day;     // local midnight
  std::string date;  // "YYYY-MM-DD"
  almanac_event dawn, sunrise, sunset, dusk, moonrise, moonset;
  double moon_age_at_noon;  // days
  std::string new_moon;     // "hh:nn:ss" on the day of a new moon, else empty
};

// Rows for `days` days from the local midnight `first_day`, with the same
// searches and formats as the window's daily panel.
std::vector<almanac_row> almanac_rows(TDateTime first_day, int days, double latitude,
                                      double longitude);

// Writes rows as aligned text with Japanese headings, CSV or JSON.
void write_almanac(const std::vector<almanac_row>& rows, output_format format, std::ostream& out);

// Runs the almanac command; returns the exit status.
int run_almanac(const options& o, std::ostream& out);

// Columns a text takes in a terminal: 2 for East Asian wide characters.
int display_width(const std::string& utf8);

}  // namespace tovalin::cli
