#pragma once
// The data of the chart of a run of days (a year, on the printed almanac):
// per day, when the sun stands above each of the levels that bound the
// night, the twilights and the day; the principal phases along the days;
// the axes. Toolkit-free: the SVG writer and the window draw the same
// regions, ticks and marks, scaled to their own page.
//
// Chart coordinates: x in days from the first day's start (day i spans
// [i, i + 1)), y in wall-clock hours of the zone, 0 at the top to 24.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "almanac/day.h"
#include "documents/quantities.h"

namespace tovalin::documents {

// The levels the chart shades, from the deepest: the sun's centre above
// -18, -12 and -6 degrees, and above the sunrise altitude (day).
enum class sun_level { astronomical, nautical, civil, day };
inline constexpr std::size_t sun_level_count = 4;

// Wall-clock hours of a day, 0 <= from < to <= 24.
struct hour_span {
  double from = 0;
  double to = 0;
};

// The sun against one level on one day.
struct level_day {
  // Wall-clock hours [0, 24) of the day's first crossing upward (a dawn,
  // the sunrise) and downward; empty when the day has none.
  std::optional<double> rise;
  std::optional<double> set;
  // When the sun stands above the level: nothing (below all day), one span
  // or two (above at both midnights, below between a set and a rise). A
  // day without a crossing is above all day when a higher level is above
  // some time, or, for the day level, when the day length is not 0, else
  // when the sun's transit altitude is above the level.
  std::vector<hour_span> above;
};

struct chart_day {
  civil_date date{};
  std::array<level_day, sun_level_count> levels;  // indexed by sun_level

  const level_day& operator[](sun_level l) const { return levels[static_cast<std::size_t>(l)]; }
  // Polar day: the sun above the sunrise altitude all day without rising or
  // setting; polar night: below it all day.
  bool polar_day() const;
  bool polar_night() const;
};

// A principal phase on the chart: x is its day's index plus its wall-clock
// hour / 24.
struct chart_phase {
  almanac::principal_phase phase;
  double x = 0;
};

// An hour line: `at` in hours 0 to 24; labelled every three hours ("0",
// "3", ... "24"), else an empty label.
struct hour_tick {
  double at = 0;
  std::string label;
};

// A month within the chart: x from `start` (its first day shown) to `end`,
// its name centred between them.
struct month_band {
  double start = 0;
  double end = 0;
  std::string label;  // "1月" / "Jan"
};

struct year_chart {
  std::vector<chart_day> days;
  std::vector<chart_phase> phases;
  std::vector<hour_tick> hour_ticks;
  std::vector<month_band> months;
};

// What the days must hold for the chart: sunrise, sunset, the three
// twilights, the solar transit, the day length and the principal phases.
// Days computed without them chart as days without those events.
almanac::day_request chart_request();

// The chart of a run of days, month names in the language.
year_chart make_year_chart(const std::vector<almanac::day_record>& days, language lang);

// A point of a region's outline, in chart coordinates.
struct chart_point {
  double x = 0;
  double y = 0;
};

// A closed polygon over which the sun stands above `level`. Regions of the
// deeper levels lie under those of the higher ones: draw the night, then
// the regions in order (astronomical first), each level in its own shade.
struct chart_region {
  sun_level level;
  std::vector<chart_point> outline;
};

// The regions of the chart: for each level, each run of consecutive days
// whose spans have the same shape (their number, and which ends are
// midnights rather than crossings) gives one polygon per span, through the
// middle of each day and held flat across the first and the last day's
// edges, so that neighbouring runs meet without a gap.
std::vector<chart_region> chart_regions(const year_chart& chart);

}  // namespace tovalin::documents
