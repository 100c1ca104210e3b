/*
 * Turns computed day records into plot-ready numbers: hour spans for each sun level, phase marks,
 * axis ticks and month bands, then closed polygons that join those spans across days. One table
 * pairs each level with its rising and setting events and drives both the request for events and
 * the conversion of a day, so the two stay in step. A day is converted without reference to its
 * neighbours, from the highest level down. The polygon pass comes last and reads just the finished
 * chart's days.
 */
#include "documents/year_chart.h"

#include "documents/figure_text.h"
#include "ephemeris/astro.h"

namespace tovalin::documents {

namespace {

struct level_row {
  sun_level level;
  day_event rise;
  day_event set;
  // The level's altitude, degrees: only for telling a day without
  // crossings above from one below it.
  double altitude;
};

// Highest first: a level without crossings is above all day when the one
// before it is above some time.
constexpr level_row level_table[] = {
    // About the sunrise altitude (upper limb, 35'08" of refraction); the day
    // length decides first.
    {sun_level::day, day_event::sunrise, day_event::sunset, -0.852},
    {sun_level::civil, day_event::civil_dawn, day_event::civil_dusk, civil_depression},
    {sun_level::nautical, day_event::nautical_dawn, day_event::nautical_dusk, nautical_depression},
    {sun_level::astronomical, day_event::astronomical_dawn, day_event::astronomical_dusk,
     astronomical_depression},
};

constexpr double hours_per_day = 24;

// Wall-clock hours of an instant within the day of `base` (days from
// 1899-12-30 of the local date).
double hour_of(const almanac::zoned_instant& at, double base) {
  // Both values count days, so the difference is the fraction of the day gone: 0.25 gives 6.
  return (at.local - base) * hours_per_day;
}

// The two events are ordered by their clock values, not by the plotted hours. A rise at 4 before a
// set at 20 gives {4, 20}; a set at 1 before a rise at 3 gives {0, 1} and {3, 24}. A single
// crossing leaves a span open to one midnight. With none the result is empty, and the caller must
// tell above from below.
std::vector<hour_span> spans_between(const std::optional<almanac::found_event>& rise,
                                     const std::optional<almanac::found_event>& set, double base) {
  if (rise && set) {
    const double r = hour_of(rise->at, base);
    const double s = hour_of(set->at, base);
    if (rise->at.clock < set->at.clock) return {{r, s}};
    return {{0, s}, {r, hours_per_day}};
  }
  if (rise) return {{hour_of(rise->at, base), hours_per_day}};
  if (set) return {{0, hour_of(set->at, base)}};
  return {};
}

// Meant for a day without crossings, when the sun keeps to one side of the level. With a transit
// at -10 degrees the civil level is not above, the nautical one is, and the astronomical one
// follows from the nautical. A missing transit counts as below.
bool above_all_day(const level_row& row, const almanac::day_record& r, bool higher_above) {
  if (higher_above) return true;
  if (row.level == sun_level::day && r.day_length_s) return *r.day_length_s > 0;
  const std::optional<almanac::found_event>& transit = r[day_event::solar_transit];
  return transit && transit->altitude > row.altitude;
}

chart_day chart_day_of(const almanac::day_record& r) {
  chart_day out;
  out.date = r.day.date;
  const double base = days_from_civil(r.day.date.year, r.day.date.month, r.day.date.day);
  bool higher_above = false;
  for (const level_row& row : level_table) {
    // The table runs from the highest level and the enum from the deepest, so the slot must come
    // from the level, not from the loop's position.
    level_day& l = out.levels[static_cast<std::size_t>(row.level)];
    const std::optional<almanac::found_event>& rise = r[row.rise];
    const std::optional<almanac::found_event>& set = r[row.set];
    if (rise) l.rise = hour_of(rise->at, base);
    if (set) l.set = hour_of(set->at, base);
    l.above = spans_between(rise, set, base);
    if (!rise && !set && above_all_day(row, r, higher_above)) l.above = {{0, hours_per_day}};
    // Taken after the all-day case is filled in, so that one level above all day carries down to
    // every deeper one.
    higher_above = !l.above.empty();
  }
  return out;
}

std::vector<hour_tick> hour_ticks() {
  std::vector<hour_tick> ticks;
  for (int h = 0; h <= 24; ++h) ticks.push_back({double(h), h % 3 == 0 ? std::to_string(h) : ""});
  return ticks;
}

// Index 0 opens a band whatever its date, so back() has a band to extend. Days from 30 January to
// 2 February give one band from 0 to 2 and another from 2 to 4.
std::vector<month_band> month_bands(const std::vector<chart_day>& days, language lang) {
  std::vector<month_band> months;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const civil_date d = days[i].date;
    if (i == 0 || d.day == 1)
      months.push_back({double(i), double(i), month_short_name(d.month, lang)});
    months.back().end = double(i + 1);
  }
  return months;
}

}  // namespace

// The spans alone would not do: a day with just a sunrise has one too, so both crossings must be
// absent.
bool chart_day::polar_day() const {
  const level_day& d = (*this)[sun_level::day];
  return !d.rise && !d.set && !d.above.empty();
}

bool chart_day::polar_night() const {
  const level_day& d = (*this)[sun_level::day];
  return !d.rise && !d.set && d.above.empty();
}

almanac::day_request chart_request() {
  almanac::day_request r;
  for (const level_row& row : level_table) {
    r.events[static_cast<std::size_t>(row.rise)] = true;
    r.events[static_cast<std::size_t>(row.set)] = true;
  }
  r.events[static_cast<std::size_t>(day_event::solar_transit)] = true;
  r.day_length = true;
  r.phase = true;
  return r;
}

year_chart make_year_chart(const std::vector<almanac::day_record>& days, language lang) {
  year_chart chart;
  chart.days.reserve(days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    const almanac::day_record& r = days[i];
    chart.days.push_back(chart_day_of(r));
    if (r.phase) {
      const civil_date d = r.day.date;
      const double base = days_from_civil(d.year, d.month, d.day);
      // A phase at 18:00 on the day with index 10 lands at x = 10.75.
      chart.phases.push_back({r.phase->phase, double(i) + hour_of(r.phase->at, base) / 24});
    }
  }
  chart.hour_ticks = hour_ticks();
  chart.months = month_bands(chart.days, lang);
  return chart;
}

namespace {

// Which ends of a day's spans are midnights: the shape a run keeps.
std::vector<bool> shape_of(const level_day& l) {
  // Two flags per span, so the length also tells the number of spans: 6 to 18 gives {false,
  // false}, above all day {true, true}, above at both midnights {true, false, false, true}.
  std::vector<bool> shape;
  for (const hour_span& s : l.above) {
    // A rise at exactly 0 is a crossing, not a midnight, and must not split the run from its
    // neighbours.
    shape.push_back(s.from == 0 && !(l.rise && *l.rise == 0));
    shape.push_back(s.to == hours_per_day);
  }
  return shape;
}

// Walks the spans' starts forward and their ends back, which closes the polygon. Every day from
// first to last must have a span at this index, as a shared shape ensures. A run of n days gives
// 2n + 4 points.
chart_region region_of(sun_level level, const std::vector<chart_day>& days, std::size_t first,
                       std::size_t last, std::size_t span) {
  chart_region region{level, {}};
  auto span_of = [&](std::size_t i) { return days[i][level].above[span]; };
  std::vector<chart_point>& out = region.outline;
  out.push_back({double(first), span_of(first).from});
  for (std::size_t i = first; i <= last; ++i) out.push_back({double(i) + 0.5, span_of(i).from});
  out.push_back({double(last + 1), span_of(last).from});
  out.push_back({double(last + 1), span_of(last).to});
  // The index is tested before it is decremented, so the unsigned countdown also ends properly
  // when first is 0.
  for (std::size_t i = last + 1; i-- > first;) out.push_back({double(i) + 0.5, span_of(i).to});
  out.push_back({double(first), span_of(first).to});
  return region;
}

void add_level_regions(sun_level level, const std::vector<chart_day>& days,
                       std::vector<chart_region>& out) {
  std::size_t first = 0;
  while (first < days.size()) {
    const std::vector<bool> shape = shape_of(days[first][level]);
    std::size_t last = first;
    while (last + 1 < days.size() && shape_of(days[last + 1][level]) == shape) ++last;
    // A run of days without spans has an empty shape and adds no region.
    for (std::size_t span = 0; span < days[first][level].above.size(); ++span) {
      out.push_back(region_of(level, days, first, last, span));
    }
    first = last + 1;
  }
}

}  // namespace

std::vector<chart_region> chart_regions(const year_chart& chart) {
  std::vector<chart_region> regions;
  // Enum order puts the deepest level first, the order in which the regions are to be painted.
  for (std::size_t l = 0; l < sun_level_count; ++l) {
    add_level_regions(static_cast<sun_level>(l), chart.days, regions);
  }
  return regions;
}

}  // namespace tovalin::documents
