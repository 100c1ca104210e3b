/*
 * Maps each output format to its name, writer and default columns, and supplies the explanatory
 * lines about a document's site, conventions and definitions. A caller picks a format by name,
 * settles its columns, makes the document for that format and passes it to the writer from the
 * table. The CSV, JSON and text writers are only referred to here, while the calendar and HTML
 * ones are thin wrappers around their renderers.
 */
#include "almanac/writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "almanac/html.h"
#include "almanac/ics.h"
#include "text/number_text.h"

namespace tovalin::almanac {

namespace {

// The rows must stand in the order of the file_format values, because format_name and writer_for
// use the value as an index. A row out of place would pair a format with another's name and
// writer.
constexpr std::array<format_row, 5> formats = {{
    {file_format::text, "text", write_almanac_text},
    {file_format::csv, "csv", write_almanac_csv},
    {file_format::json, "json", write_almanac_json},
    {file_format::ics, "ics", write_almanac_ics},
    {file_format::html, "html", write_almanac_html},
}};

// The sign becomes a hemisphere and the figure is written without it: latitude -33.5 reads "33.5°
// S" in English and "南緯 33.5°" in Japanese. Zero counts as north or east.
std::string coordinates_text(const site& s, language lang) {
  const std::string lat = shortest_text(std::abs(s.latitude)) + "°";
  const std::string lon = shortest_text(std::abs(s.longitude)) + "°";
  if (lang == language::ja) {
    return std::string(s.latitude < 0 ? "南緯 " : "北緯 ") + lat + "、" +
           (s.longitude < 0 ? "西経 " : "東経 ") + lon;
  }
  return lat + (s.latitude < 0 ? " S, " : " N, ") + lon + (s.longitude < 0 ? " W" : " E");
}

// The UTC offsets in force at the days' starts and noons, in order.
std::string offsets_text(const document& doc) {
  // The set drops repeats and sorts by offset, so a span across a clock change lists two offsets,
  // the smaller first, whichever was in force earlier.
  std::set<std::int32_t> offsets;
  for (const day_record& d : doc.days) {
    offsets.insert(d.day.start.utc_offset_s);
    offsets.insert(d.day.noon.utc_offset_s);
  }
  std::string text;
  for (const std::int32_t o : offsets)
    text += (text.empty() ? "UTC" : ", UTC") + utc_offset_text(o);
  return text;
}

// Both names stand for the same zone, and the comparison is exact.
bool is_window_zone(const std::string& zone) {
  return zone == "Asia/Tokyo" || zone == "Japan";
}

}  // namespace

const char* format_name(file_format format) {
  return formats[static_cast<std::size_t>(format)].name;
}

// The name must match exactly, case included; any other gives nullopt, which leaves the caller to
// report it.
std::optional<file_format> format_named(std::string_view name) {
  for (const format_row& f : formats) {
    if (name == f.name) return f.format;
  }
  return std::nullopt;
}

std::span<const format_row> file_formats() {
  return formats;
}

almanac_writer writer_for(file_format format) {
  return formats[static_cast<std::size_t>(format)].write;
}

std::vector<quantity> default_columns(file_format format) {
  switch (format) {
    case file_format::text:
      return {default_text_quantities().begin(), default_text_quantities().end()};
    case file_format::html:
      return {default_printed_quantities().begin(), default_printed_quantities().end()};
    case file_format::ics:
      return {default_calendar_events().begin(), default_calendar_events().end()};
    case file_format::csv:
    case file_format::json:
      // The two data formats leave the switch to share the return below it.
      break;
  }
  return {default_data_quantities().begin(), default_data_quantities().end()};
}

// A calendar file can only hold events, so other quantities are dropped for it, with the order
// kept; the result is empty when none of those asked for is an event. Other formats take the list
// as it is.
std::vector<quantity> columns_for(file_format format, std::span<const quantity> asked) {
  if (format != file_format::ics) return {asked.begin(), asked.end()};
  std::vector<quantity> events;
  for (const quantity q : asked) {
    if (is_calendar_event(q)) events.push_back(q);
  }
  return events;
}

// Only HTML takes the printed form of the document; the other formats share the plain one.
document make_document_for(file_format format, const site& where, const time_zone& zone,
                           const date_span& dates, std::vector<quantity> columns, language lang) {
  if (format == file_format::html) {
    return make_printed_document(where, zone, dates, std::move(columns), lang);
  }
  return make_document(where, zone, dates, std::move(columns), lang);
}

void write_almanac_ics(std::span<const document> docs, const render_context& /*context*/,
                       std::ostream& out) {
  // The columns are read from the first document, so there has to be one; without any, nothing is
  // written. Those columns then serve for all the documents.
  if (docs.empty()) return;
  out << render_ics(docs, docs.front().columns);
}

void write_almanac_html(std::span<const document> docs, const render_context& context,
                        std::ostream& out) {
  html_options options;
  // The time comes from the context, so the page does not depend on a clock read here.
  options.now = context.now;
  out << render_html(docs, options);
}

std::vector<std::string> site_lines(const document& doc) {
  const language lang = doc.lang;
  // A site given by its coordinates has no name of its own.
  const std::string coordinates = coordinates_text(doc.where, lang);
  // The last date is inclusive, so a one-day span shows the same date twice.
  const std::string last = iso_date(last_date(doc.dates));
  const std::string first = iso_date(doc.dates.first);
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

// The first three lines are always given. The other two depend on the document: one on whether a
// repeated hour shows in it, the other on its zone.
std::vector<std::string> convention_lines(const document& doc) {
  const language lang = doc.lang;
  std::vector<std::string> lines = {times_convention(lang), missing_convention(lang),
                                    positions_convention(lang)};
  if (shows_repeated_hour(doc)) lines.push_back(repeated_hour_convention(lang));
  if (is_window_zone(doc.zone_name)) lines.push_back(window_convention(lang));
  return lines;
}

std::vector<std::string> definition_lines(const document& doc) {
  std::vector<std::string> lines;
  for (const quantity q : doc.columns) {
    const std::string text = quantity_info(q).definition(doc.lang);
    // Quantities that share a definition text list it once, at the place of the first of them. The
    // comparison is on the text in the document's language.
    if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(text);
  }
  return lines;
}

}  // namespace tovalin::almanac
