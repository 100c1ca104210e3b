/*
 * Turns a stored summit choice into the sun and moon alignments to remind of. summit_query writes
 * a summit as text and reminder_summit reads it back, so the two must agree on the separators;
 * summit_reminder_of tests a stored text with the same cut and length limit before keeping it.
 * summit_events resolves the choice, searches whole dates and keeps the hits inside the asked time
 * span, worded by event_name and offset_detail.
 */
#include "app/summit_reminders.h"

#include <cmath>

#include "almanac/summit_alignments.h"
#include "documents/align_parts.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

// Longer than any summit's name with its prefecture: a hostile settings
// value is not searched.
constexpr std::size_t max_query_bytes = 200;
// More than the summits of one name in one prefecture.
constexpr std::size_t namesakes = 50;
constexpr std::string_view prefecture_separator = "・";
constexpr std::string_view height_separator = "; ";

civil_date date_of(TDateTime t) {
  const civil_date_time d = decode_date_time(t);
  return {d.year, d.month, d.day};
}

std::string event_name(const geodesy::alignment& a, const places::summit& summit) {
  using documents::language;
  return documents::mark_words(a, language::ja) + "（" + summit.name + "・" +
         documents::body_words(a.which, language::ja) + "が" +
         documents::event_words(a.kind, language::ja) + "）";
}

std::string offset_detail(const geodesy::alignment& a) {
  return "ずれ " + documents::offset_words(a, documents::language::ja) + "（" +
         dot_decimals(std::abs(a.offset_diameters), 2) + " 径）";
}

}  // namespace

const char* bodies_key(summit_bodies bodies) {
  switch (bodies) {
    case summit_bodies::sun:
      return "sun";
    case summit_bodies::moon:
      return "moon";
    default:
      return "both";
  }
}

summit_bodies bodies_from_key(std::string_view key) {
  if (key == "sun") return summit_bodies::sun;
  if (key == "moon") return summit_bodies::moon;
  return summit_bodies::both;
}

std::string summit_query(const places::summit& summit) {
  // "山梨県・静岡県" as two narrowing parts, each of which it must be in;
  // the height, which find_summits does not read, tells apart namesakes of
  // one prefecture (two 駒ヶ岳 in 新潟県).
  std::string query = summit.name;
  std::string_view rest = summit.prefectures;
  while (!rest.empty()) {
    // Without a separator find gives npos: substr then takes all that is left, and rest is emptied
    // to end the loop. "山梨県・静岡県" appends ", 山梨県", then ", 静岡県".
    const std::size_t dot = rest.find(prefecture_separator);
    query.append(", ").append(rest.substr(0, dot));
    rest = dot == std::string_view::npos ? std::string_view{}
                                         : rest.substr(dot + prefecture_separator.size());
  }
  return query.append(height_separator).append(round_trip_text(summit.height_m));
}

places::summit reminder_summit(std::string_view query) {
  if (!query.empty() && query.size() <= max_query_bytes) {
    // The height is cut off before the search: "大山, 鳥取県; 1729" is looked up as "大山, 鳥取県". In a
    // text without "; " rfind gives npos, which keeps all of it.
    const std::vector<places::summit> found =
        places::find_summits(query.substr(0, query.rfind(height_separator)), namesakes);
    // The summit the text was made from, among namesakes of its prefectures.
    for (const places::summit& s : found) {
      if (summit_query(s) == query) return s;
    }
    if (!found.empty()) return found.front();
  }
  // default_summit_query has to name a summit: at(0) throws std::out_of_range on an empty result.
  return places::find_summits(places::default_summit_query, 1).at(0);
}

summit_reminder summit_reminder_of(std::string_view query, std::string_view bodies) {
  summit_reminder choice;
  choice.bodies = bodies_from_key(bodies);
  if (!query.empty() && query.size() <= max_query_bytes &&
      !places::find_summits(query.substr(0, query.rfind(height_separator)), 1).empty())
    choice.summit = std::string(query);
  return choice;
}

std::vector<summit_event> summit_events(const summit_reminder& choice, TDateTime now,
                                        TDateTime until, double latitude, double longitude,
                                        double elevation_m) {
  const places::summit summit = reminder_summit(choice.summit);
  almanac::alignment_request request;
  request.site = {"", latitude, longitude, elevation_m};
  request.target = {summit.name, summit.latitude, summit.longitude, summit.height_m, true};
  // Japan time, so that a.at.clock compares directly with now and until.
  request.zone = almanac::time_zone("Asia/Tokyo");
  request.from = date_of(now);
  // One day past until, so that until's own date is covered; the loop below drops what lies beyond
  // the exact time.
  request.to = date_of(until + 1);
  request.sun = choice.bodies != summit_bodies::moon;
  request.moon = choice.bodies != summit_bodies::sun;
  std::vector<summit_event> events;
  for (const geodesy::alignment& a : almanac::alignments_in(request).search.found) {
    // Open at now and closed at until, so back-to-back spans neither repeat nor lose an event: one
    // at 10:05 belongs to the span ending at 10:05, not to the one starting then.
    if (!a.aligned || a.at.clock <= now || a.at.clock > until) continue;
    events.push_back({a.at.clock, event_name(a, summit), offset_detail(a)});
  }
  return events;
}

}  // namespace tovalin
