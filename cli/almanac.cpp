#include "cli/almanac.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/clock.h"
#include "cli/atomic_file.h"
#include "cli/output.h"
#include "cli/session.h"
#include "ephemeris/time_argument.h"
#include "sites/ini_file.h"
#include "sites/site_check.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

using almanac::language;

std::string coordinates_text(const almanac::site& s, language lang) {
  const std::string lat = shortest_text(std::abs(s.latitude)) + "°";
  const std::string lon = shortest_text(std::abs(s.longitude)) + "°";
  if (lang == language::ja) {
    return std::string(s.latitude < 0 ? "南緯 " : "北緯 ") + lat + "、" +
           (s.longitude < 0 ? "西経 " : "東経 ") + lon;
  }
  return lat + (s.latitude < 0 ? " S, " : " N, ") + lon + (s.longitude < 0 ? " W" : " E");
}

// The UTC offsets in force at the days' starts and noons, in order.
std::string offsets_text(const almanac::document& doc) {
  std::set<std::int32_t> offsets;
  for (const almanac::day_record& d : doc.days) {
    offsets.insert(d.day.start.utc_offset_s);
    offsets.insert(d.day.noon.utc_offset_s);
  }
  std::string text;
  for (const std::int32_t o : offsets) {
    text += (text.empty() ? "UTC" : ", UTC") + almanac::utc_offset_text(o);
  }
  return text;
}

bool shows_repeated_hour(const almanac::document& doc) {
  for (const almanac::day_record& d : doc.days) {
    for (const auto& e : d.events) {
      if (e && e->at.pass != almanac::clock_pass::only) return true;
    }
    if (d.phase && d.phase->at.pass != almanac::clock_pass::only) return true;
  }
  return false;
}

bool is_window_zone(const std::string& zone) {
  return zone == "Asia/Tokyo" || zone == "Japan";
}

// The zone the options name: --tz, the site's TZ= key in the sites file
// read, or the window's.
almanac::time_zone zone_of(const options& o, const std::string& sites_path,
                           const std::string& site_name) {
  std::string name = almanac::default_zone_name;
  std::string source = "--tz";
  if (o.tz) {
    name = *o.tz;
  } else if (!o.latitude && !site_name.empty()) {
    const std::string key = ini_file(sites_path).read_string(site_name, zone_key);
    if (!key.empty()) {
      name = key;
      source = sites_path + " [" + site_name + "] " + zone_key;
    }
  }
  try {
    return almanac::time_zone(name);
  } catch (const almanac::unknown_zone& e) {
    throw usage_error(source + ": " + e.what());
  }
}

almanac::date_span span_of(const options& o, civil_date today) {
  if (o.month) return almanac::month_span(o.month->year, o.month->month);
  if (o.year) return almanac::year_span(*o.year);
  return {o.from.value_or(today), o.days};
}

// Every local day of the span must lie in the model's range in this zone.
void check_model_range(const almanac::time_zone& zone, const almanac::date_span& span) {
  for (const civil_date d : {span.first, almanac::last_date(span)}) {
    if (!almanac::in_model_range(zone.day(d))) {
      throw usage_error(zone.name() + ": the local day " + almanac::iso_date(d) +
                        " reaches outside " + model_dates_text() + " (Japan time)");
    }
  }
}

}  // namespace

const std::vector<almanac_format>& almanac_formats() {
  static const std::vector<almanac_format> formats = {
      {output_format::text, write_almanac_text},
      {output_format::csv, write_almanac_csv},
      {output_format::json, write_almanac_json},
  };
  return formats;
}

almanac_writer writer_for(output_format format) {
  for (const almanac_format& f : almanac_formats()) {
    if (f.format == format) return f.write;
  }
  return write_almanac_text;
}

std::vector<std::string> site_lines(const almanac::document& doc) {
  const language lang = doc.lang;
  // A site given by its coordinates has no name of its own.
  const std::string coordinates = coordinates_text(doc.where, lang);
  const std::string last = almanac::iso_date(almanac::last_date(doc.dates));
  const std::string first = almanac::iso_date(doc.dates.first);
  const std::string days = std::to_string(doc.dates.days);
  if (lang == language::ja) {
    return {"地点: " +
                (doc.where.name.empty() ? coordinates : doc.where.name + "（" + coordinates + "）"),
            "タイムゾーン: " + doc.zone_name + "（" + offsets_text(doc) + "）",
            "期間: " + first + " から " + last + " まで（" + days + " 日）"};
  }
  return {
      "Site: " + (doc.where.name.empty() ? coordinates : doc.where.name + " (" + coordinates + ")"),
      "Time zone: " + doc.zone_name + " (" + offsets_text(doc) + ")",
      "Dates: " + first + " to " + last + " (" + days + (days == "1" ? " day)" : " days)")};
}

std::vector<std::string> convention_lines(const almanac::document& doc) {
  const language lang = doc.lang;
  std::vector<std::string> lines = {almanac::times_convention(lang),
                                    almanac::missing_convention(lang),
                                    almanac::positions_convention(lang)};
  if (shows_repeated_hour(doc)) lines.push_back(almanac::repeated_hour_convention(lang));
  if (is_window_zone(doc.zone_name)) lines.push_back(almanac::window_convention(lang));
  return lines;
}

std::vector<std::string> definition_lines(const almanac::document& doc) {
  std::vector<std::string> lines;
  for (const almanac::quantity q : doc.columns) {
    const std::string text = almanac::quantity_info(q).definition(doc.lang);
    if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(text);
  }
  return lines;
}

almanac::document almanac_document(const options& o, const sites_lookup& lookup,
                                   std::vector<std::string>* notes, civil_date* today) {
  const TDateTime now = japan_clock_now();
  // The site exactly as the window would take it.
  const headless_window window = start_window(o, now, lookup);
  if (notes != nullptr) *notes = window.notes;
  const std::string name = o.latitude ? std::string() : window->BashoSelect.text();
  const almanac::site where{name, window->FLatitude, window->FLongitude};
  const almanac::time_zone zone = zone_of(o, window.sites_path, name);
  const civil_date zone_today = almanac::local_date(zone.at(now));
  if (today != nullptr) *today = zone_today;

  const almanac::date_span span = span_of(o, zone_today);
  if (!o.from && !o.month && !o.year) {
    if (!tovalin::in_model_range(
            encode_date_time(span.first.year, span.first.month, span.first.day) +
            (span.days - 1))) {
      throw usage_error("--days: the almanac would end after " +
                        almanac::iso_date(model_last_date) + ", the last date the model holds for");
    }
  }
  check_model_range(zone, span);
  std::vector<almanac::quantity> columns;
  if (o.events) {
    columns = *o.events;
  } else {
    const auto defaults = o.format == output_format::text ? almanac::default_text_quantities()
                                                          : almanac::default_data_quantities();
    columns.assign(defaults.begin(), defaults.end());
  }
  return almanac::make_document(where, zone, span, std::move(columns), o.lang);
}

int run_almanac(const options& o, const sites_lookup& lookup, std::ostream& out,
                std::ostream& err) {
  render_context context;
  context.bom = o.bom;
  context.generator = std::string("tovalin-cli ") + TOVALIN_VERSION;
  std::vector<std::string> notes;
  const almanac::document doc = almanac_document(o, lookup, &notes, &context.today);
  for (const std::string& note : notes) err << "tovalin-cli: " << note << '\n';
  std::ostringstream text;
  writer_for(o.format)(doc, context, text);
  if (o.output_file) {
    replace_file(*o.output_file, text.str());
  } else {
    out << text.str();
  }
  return 0;
}

}  // namespace tovalin::cli
