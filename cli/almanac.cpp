#include "cli/almanac.h"

#include <algorithm>
#include <clocale>

#include "app/bearing.h"
#include "app/clock.h"
#include "app/label_format.h"
#include "cli/raw.h"
#include "cli/session.h"
#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "ephemeris/time_argument.h"
#include "sky/coordinates.h"
#include "sky/events.h"
#include "sky/lunation.h"

namespace tovalin::cli {

namespace {

constexpr const char* missing_time = "--:--:--";

template <class Body>
almanac_event find_event(TDateTime (*search)(astro&, double, double), TDateTime day,
                         double latitude, double longitude, bool with_bearing) {
  Body searched(day);
  const TDateTime t = search(searched, latitude, longitude);
  if (t == 0) return {};
  almanac_event e{format_clock_time(t), {}, {}};
  if (with_bearing) {
    const double az = azimuth(Body(t), latitude, longitude);
    e.bearing = bearing_text(az);
    e.azimuth = az;
  }
  return e;
}

std::string date_of(TDateTime day) {
  return format_date_time(day).substr(0, 10);
}

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string json_or_null(const std::string& text) {
  return text.empty() ? "null" : json_string(text);
}

// Three decimals as on the window's labels, but always with a full stop: CSV
// and JSON are read by programs, not people.
std::string machine_fixed(double value) {
  return format_fixed(value, 6, 3, ".");
}

std::string azimuth_text(const almanac_event& e) {
  return e.azimuth ? machine_fixed(*e.azimuth) : std::string();
}

struct named_event {
  const char* name;
  const almanac_event almanac_row::*event;
  bool has_bearing;
};

const named_event events[] = {
    {"dawn", &almanac_row::dawn, false},        {"sunrise", &almanac_row::sunrise, true},
    {"sunset", &almanac_row::sunset, true},     {"dusk", &almanac_row::dusk, false},
    {"moonrise", &almanac_row::moonrise, true}, {"moonset", &almanac_row::moonset, true},
};

void write_csv(const std::vector<almanac_row>& rows, std::ostream& out) {
  out << "date";
  for (const named_event& e : events) {
    out << ',' << e.name;
    if (e.has_bearing) out << ',' << e.name << "_bearing," << e.name << "_azimuth";
  }
  out << ",moon_age_noon,new_moon\n";
  for (const almanac_row& r : rows) {
    out << r.date;
    for (const named_event& e : events) {
      const almanac_event& ev = r.*e.event;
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
    for (const named_event& e : events) {
      const almanac_event& ev = r.*e.event;
      out << ", \"" << e.name << "\": " << json_or_null(ev.time);
      if (e.has_bearing) {
        out << ", \"" << e.name << "_bearing\": " << json_or_null(ev.bearing) << ", \"" << e.name
            << "_azimuth\": " << (ev.azimuth ? exact_text(*ev.azimuth) : "null");
      }
    }
    out << ", \"moon_age_noon\": " << machine_fixed(r.moon_age_at_noon)
        << ", \"new_moon\": " << json_or_null(r.new_moon) << "}";
    row_separator = ",\n";
  }
  out << "\n]\n";
}

void write_text(const std::vector<almanac_row>& rows, std::ostream& out) {
  // Headings as the window's captions.
  std::vector<std::vector<std::string>> table = {{"日付", "夜明け", "日の出", "方位", "日の入",
                                                  "方位", "日暮れ", "月の出", "方位", "月の入",
                                                  "方位", "月齢", "新月"}};
  const auto time_or_mark = [](const almanac_event& e) {
    return e.time.empty() ? std::string(missing_time) : e.time;
  };
  for (const almanac_row& r : rows) {
    table.push_back({r.date, time_or_mark(r.dawn), time_or_mark(r.sunrise), r.sunrise.bearing,
                     time_or_mark(r.sunset), r.sunset.bearing, time_or_mark(r.dusk),
                     time_or_mark(r.moonrise), r.moonrise.bearing, time_or_mark(r.moonset),
                     r.moonset.bearing, format_fixed(r.moon_age_at_noon, 5, 3), r.new_moon});
  }
  std::vector<int> widths(table[0].size(), 0);
  for (const auto& line : table) {
    for (std::size_t c = 0; c < line.size(); ++c) {
      widths[c] = std::max(widths[c], display_width(line[c]));
    }
  }
  const std::size_t age_column = 11;
  for (const auto& line : table) {
    std::string text;
    for (std::size_t c = 0; c < line.size(); ++c) {
      const int pad = widths[c] - display_width(line[c]);
      if (c > 0) text += "  ";
      // Numbers stand right-aligned, as on the window's labels.
      if (c == age_column) text.append(static_cast<std::size_t>(pad), ' ');
      text += line[c];
      if (c != age_column) text.append(static_cast<std::size_t>(pad), ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << text << '\n';
  }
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
    r.dawn = find_event<sun>(dawn_time, day, latitude, longitude, false);
    r.sunrise = find_event<sun>(rise_time, day, latitude, longitude, true);
    r.sunset = find_event<sun>(set_time, day, latitude, longitude, true);
    r.dusk = find_event<sun>(dusk_time, day, latitude, longitude, false);
    r.moonrise = find_event<moon>(rise_time, day, latitude, longitude, true);
    r.moonset = find_event<moon>(set_time, day, latitude, longitude, true);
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

int run_almanac(const options& o, std::ostream& out) {
  const TDateTime first_day = o.from.value_or(day_number(japan_clock_now()));
  // The site exactly as the window would take it.
  const auto form = start_window(o, first_day + 0.5);
  const auto rows = almanac_rows(first_day, o.days, form->FLatitude, form->FLongitude);
  write_almanac(rows, o.format, out);
  return 0;
}

int display_width(const std::string& utf8) {
  int width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = lead;
    std::size_t len = 1;
    if (lead >= 0xF0) {
      len = 4;
      cp = lead & 0x07;
    } else if (lead >= 0xE0) {
      len = 3;
      cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
      len = 2;
      cp = lead & 0x1F;
    }
    for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += len;
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6);
    width += wide ? 2 : 1;
  }
  return width;
}

}  // namespace tovalin::cli
