#include "cli/almanac.h"

#include <algorithm>

#include "app/bearing.h"
#include "app/clock.h"
#include "app/label_format.h"
#include "cli/output.h"
#include "cli/session.h"
#include "ephemeris/time_argument.h"
#include "sky/lunation.h"

namespace tovalin::cli {

namespace {

constexpr const char* missing_time = "--:--:--";

almanac_event event_of(day_event event, TDateTime day, double latitude, double longitude) {
  const day_event_result found = find_day_event(event, day, latitude, longitude);
  if (found.time == 0) return {};
  almanac_event e{format_clock_time(found.time), {}, {}};
  if (day_event_info(event).has_bearing) {
    e.bearing = bearing_text(found.azimuth);
    e.azimuth = found.azimuth;
  }
  return e;
}

std::string date_of(TDateTime day) {
  return format_date_time(day).substr(0, 10);
}

std::string azimuth_text(const almanac_event& e) {
  return e.azimuth ? machine_fixed(*e.azimuth) : std::string();
}

void write_csv(const std::vector<almanac_row>& rows, std::ostream& out) {
  out << "date";
  for (const day_event_row& e : day_event_table) {
    out << ',' << e.name;
    if (e.has_bearing) out << ',' << e.name << "_bearing," << e.name << "_azimuth";
  }
  out << ",moon_age_noon,new_moon\n";
  for (const almanac_row& r : rows) {
    out << r.date;
    for (const day_event_row& e : day_event_table) {
      const almanac_event& ev = r[e.event];
      out << ',' << ev.time;
      if (e.has_bearing) out << ',' << csv_field(ev.bearing) << ',' << azimuth_text(ev);
    }
    out << ',' << machine_fixed(r.moon_age_at_noon) << ',' << r.new_moon << '\n';
  }
}

void write_json(const std::vector<almanac_row>& rows, std::ostream& out) {
  out << "[";
  const char* row_separator = "\n";
  for (const almanac_row& r : rows) {
    out << row_separator << "  {\"date\": " << json_string(r.date);
    for (const day_event_row& e : day_event_table) {
      const almanac_event& ev = r[e.event];
      out << ", \"" << e.name << "\": " << json_string_or_null(ev.time);
      if (e.has_bearing) {
        out << ", \"" << e.name << "_bearing\": " << json_string_or_null(ev.bearing) << ", \""
            << e.name << "_azimuth\": " << (ev.azimuth ? exact_text(*ev.azimuth) : "null");
      }
    }
    out << ", \"moon_age_noon\": " << machine_fixed(r.moon_age_at_noon)
        << ", \"new_moon\": " << json_string_or_null(r.new_moon) << "}";
    row_separator = ",\n";
  }
  out << "\n]\n";
}

// Headings as the window's captions, per event of day_event_table.
constexpr const char* event_headings[] = {"夜明け", "日の出", "日の入",
                                          "日暮れ", "月の出", "月の入"};
static_assert(std::size(event_headings) == day_event_table.size());

void write_text(const std::vector<almanac_row>& rows, std::ostream& out) {
  std::vector<std::vector<std::string>> table(1, {"日付"});
  std::vector<bool> right_aligned = {false};
  for (const day_event_row& e : day_event_table) {
    table[0].push_back(event_headings[static_cast<std::size_t>(e.event)]);
    if (e.has_bearing) table[0].push_back("方位");
  }
  table[0].insert(table[0].end(), {"月齢", "新月"});
  for (const almanac_row& r : rows) {
    std::vector<std::string> line = {r.date};
    for (const day_event_row& e : day_event_table) {
      const almanac_event& ev = r[e.event];
      line.push_back(ev.time.empty() ? missing_time : ev.time);
      if (e.has_bearing) line.push_back(ev.bearing);
    }
    line.push_back(format_fixed(r.moon_age_at_noon, 5, 3));
    line.push_back(r.new_moon);
    table.push_back(std::move(line));
  }
  // Numbers stand right-aligned, as on the window's labels: the age column.
  right_aligned.resize(table[0].size(), false);
  right_aligned[table[0].size() - 2] = true;
  out << aligned_columns(table, right_aligned);
}

}  // namespace

std::vector<almanac_row> almanac_rows(TDateTime first_day, int days, double latitude,
                                      double longitude) {
  std::vector<almanac_row> rows;
  rows.reserve(static_cast<std::size_t>(std::max(days, 0)));
  for (int i = 0; i < days; ++i) {
    const TDateTime day = static_cast<double>(day_number(first_day) + i);
    almanac_row r;
    r.day = day;
    r.date = date_of(day);
    for (const day_event_row& e : day_event_table) {
      r.events[static_cast<std::size_t>(e.event)] = event_of(e.event, day, latitude, longitude);
    }
    r.moon_age_at_noon = moon_age(day + 0.5);
    // The window's "Next:" instant lies within the second before the new moon.
    const TDateTime next = next_new_moon(day);
    if (day_number(next) == day_number(day)) r.new_moon = format_clock_time(next);
    rows.push_back(std::move(r));
  }
  return rows;
}

void write_almanac(const std::vector<almanac_row>& rows, output_format format, std::ostream& out) {
  switch (format) {
    case output_format::csv:
      write_csv(rows, out);
      break;
    case output_format::json:
      write_json(rows, out);
      break;
    case output_format::text:
      write_text(rows, out);
      break;
  }
}

int run_almanac(const options& o, const sites_lookup& lookup, std::ostream& out,
                std::ostream& err) {
  const TDateTime first_day = o.from.value_or(day_number(japan_clock_now()));
  // The site exactly as the window would take it.
  const auto form = start_window(o, first_day + 0.5, lookup);
  for (const std::string& note : form.notes) err << "tovalin-cli: " << note << '\n';
  const auto rows = almanac_rows(first_day, o.days, form->FLatitude, form->FLongitude);
  write_almanac(rows, o.format, out);
  return 0;
}

}  // namespace tovalin::cli
