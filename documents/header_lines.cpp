/*
 * Builds the text lines that stand above a human-readable almanac: the place, zone and dates, then
 * the conventions that apply, then the definitions of the columns. The three public functions read
 * one document, change nothing and can be called alone or in any order. Each takes its wording
 * from the document's language and returns lines without line ends, so the layout is left to the
 * caller.
 */
#include "documents/header_lines.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "documents/conventions.h"
#include "text/number_text.h"
#include "text/terminal_text.h"

namespace tovalin::documents {

namespace {

// The sign becomes a letter or a word and the figure is written from the absolute value: latitude
// -33.5 and longitude 151.25 give "33.5° S, 151.25° E". Zero counts as north and east.
std::string given_coordinates_text(const almanac::site& s, language lang) {
  const std::string lat = round_trip_text(std::abs(s.latitude)) + "°";
  const std::string lon = round_trip_text(std::abs(s.longitude)) + "°";
  if (lang == language::ja) {
    return std::string(s.latitude < 0 ? "南緯 " : "北緯 ") + lat + "、" +
           (s.longitude < 0 ? "西経 " : "東経 ") + lon;
  }
  return lat + (s.latitude < 0 ? " S, " : " N, ") + lon + (s.longitude < 0 ? " W" : " E");
}

// The UTC offsets in force at the days' starts and noons, in order.
std::string offsets_text(const document& doc) {
  // A set both sorts and drops repeats, so a year in a zone that moves between +01:00 and +02:00
  // reads "UTC+01:00, UTC+02:00". Noon is read as well as the start because clocks that change in
  // the morning show the new offset at noon of that same day.
  std::set<std::int32_t> offsets;
  for (const almanac::day_record& d : doc.days) {
    offsets.insert(d.day.start.utc_offset_s);
    offsets.insert(d.day.noon.utc_offset_s);
  }
  std::string text;
  for (const std::int32_t o : offsets)
    text += (text.empty() ? "UTC" : ", UTC") + almanac::utc_offset_text(o);
  return text;
}

bool is_window_zone(const std::string& zone) {
  return zone == "Asia/Tokyo" || zone == "Japan";
}

}  // namespace

std::vector<std::string> site_header_lines(const document& doc) {
  const language lang = doc.lang;
  // A site given by its coordinates has no name of its own.
  const std::string coordinates = given_coordinates_text(doc.where, lang);
  const std::string last = almanac::iso_date(almanac::last_date(doc.dates));
  const std::string first = almanac::iso_date(doc.dates.first);
  const std::string days = std::to_string(doc.dates.days);
  // The header goes to terminals: a name's control characters shown escaped.
  const std::string name = terminal_safe(doc.where.name);
  if (lang == language::ja) {
    return {"地点: " + (name.empty() ? coordinates : name + "（" + coordinates + "）"),
            "タイムゾーン: " + doc.zone.name() + "（" + offsets_text(doc) + "）",
            "期間: " + first + " から " + last + " まで（" + days + " 日）"};
  }
  return {"Site: " + (name.empty() ? coordinates : name + " (" + coordinates + ")"),
          "Time zone: " + doc.zone.name() + " (" + offsets_text(doc) + ")",
          "Dates: " + first + " to " + last + " (" + days + (days == "1" ? " day)" : " days)")};
}

std::vector<std::string> convention_lines(const document& doc) {
  const language lang = doc.lang;
  std::vector<std::string> lines = {times_convention(lang), missing_convention(lang),
                                    positions_convention(lang)};
  if (shows_repeated_hour(doc)) lines.push_back(repeated_hour_convention(lang));
  if (is_window_zone(doc.zone.name())) lines.push_back(window_convention(lang));
  return lines;
}

std::vector<std::string> definition_lines(const document& doc) {
  std::vector<std::string> lines;
  for (const quantity q : doc.columns) {
    const std::string text = quantity_info(q).definition(doc.lang);
    // Columns that share a definition give it once. Searching the list itself, rather than a
    // sorted set, keeps the order of the columns.
    if (std::find(lines.begin(), lines.end(), text) == lines.end()) lines.push_back(text);
  }
  return lines;
}

}  // namespace tovalin::documents
