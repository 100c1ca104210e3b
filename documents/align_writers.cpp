/*
 * Turns the result of a finished alignment search into a text listing, CSV and JSON, and supplies
 * the wording those outputs share. Each writer reads one alignment_span without changing it and
 * writes the crossings in the order of span.search.found. Wording for people goes through pick
 * with the document's language. The keys of CSV and JSON stay in English, so a program reading
 * them need not know the language. The text writer also puts a summary and notices, built by their
 * own functions, above its table.
 */
#include "documents/align_writers.h"

#include <cmath>

#include "almanac/calendar.h"
#include "documents/align_parts.h"
#include "text/number_text.h"
#include "text/quoting.h"
#include "text/terminal_text.h"

namespace tovalin::documents {

namespace {

using geodesy::alignment;
using geodesy::body;

// Indexed by almanac::phase_octant, as are the two tables of words below. The three must keep the
// same order: index 4 is "full_moon", "満月" and "full moon".
constexpr const char* phase_keys[8] = {"new_moon",       "waxing_crescent", "first_quarter",
                                       "waxing_gibbous", "full_moon",       "waning_gibbous",
                                       "last_quarter",   "waning_crescent"};
constexpr const char* phase_ja[8] = {"新月", "三日月", "上弦", "十三夜",
                                     "満月", "寝待月", "下弦", "有明月"};
constexpr const char* phase_en[8] = {"new moon",       "waxing crescent", "first quarter",
                                     "waxing gibbous", "full moon",       "waning gibbous",
                                     "last quarter",   "waning crescent"};

// Key for CSV and JSON; body_words gives the translated word.
const char* body_key(body b) {
  return b == body::sun ? "sun" : "moon";
}

// A kind that is neither rise nor set falls through to "pass".
const char* event_key(geodesy::crossing_kind k) {
  return k == geodesy::crossing_kind::rise  ? "rise"
         : k == geodesy::crossing_kind::set ? "set"
                                            : "pass";
}

}  // namespace

// The octant indexes the table directly, so it must lie in 0 to 7.
const char* phase_key(double elongation) {
  return phase_keys[almanac::phase_octant(elongation)];
}

// Takes the octant the same way as phase_key, so the words and the key of one elongation name the
// same phase.
const char* phase_words(double elongation, language lang) {
  const int k = almanac::phase_octant(elongation);
  return lang == language::ja ? phase_ja[k] : phase_en[k];
}

const char* body_words(body b, language lang) {
  return b == body::sun ? pick(lang, "太陽", "Sun") : pick(lang, "月", "Moon");
}

const char* event_words(geodesy::crossing_kind k, language lang) {
  return k == geodesy::crossing_kind::rise  ? pick(lang, "昇る", "rise")
         : k == geodesy::crossing_kind::set ? pick(lang, "沈む", "set")
                                            : pick(lang, "かすめる", "pass");
}

// The near miss is tested first: a near-full moon that passes beside the summit is marked as a
// miss, not as a pearl.
std::string mark_words(const alignment& a, language lang) {
  if (!a.aligned) return pick(lang, "（かからない）", "(near miss)");
  if (a.which == body::sun) return pick(lang, "ダイヤモンド", "Diamond");
  return almanac::is_pearl(a) ? pick(lang, "パール", "Pearl") : pick(lang, "月がかかる", "Moon on");
}

std::string offset_words(const alignment& a, language lang) {
  // The sign becomes the side and the size is written without it: -14.1 gives "14.1′ left", and
  // exactly 0 counts as right. The side is taken before the decimals are cut, so -0.04 reads "0.0′
  // left".
  const std::string side =
      a.offset_arcmin >= 0 ? pick(lang, "右", "right") : pick(lang, "左", "left");
  return dot_decimals(std::abs(a.offset_arcmin), 1) + "′ " + side;
}

// The height follows in both forms, in whole metres. The name is returned as given, so a caller
// writing to a terminal has to pass the result through terminal_safe.
std::string target_title(const alignment_span& span) {
  const almanac::alignment_target& t = span.request.target;
  const std::string height = dot_decimals(t.height_m, 0) + " m";
  if (!t.name.empty()) return t.name + " " + height;
  return dot_decimals(t.latitude, 4) + "°, " + dot_decimals(t.longitude, 4) + "° " + height;
}

// The space after the name belongs to the name, so a site without one starts directly with its
// latitude.
std::string observer_title(const alignment_span& span, language lang) {
  const almanac::alignment_site& s = span.request.site;
  return (s.name.empty() ? "" : s.name + " ") + dot_decimals(s.latitude, 4) + "°, " +
         dot_decimals(s.longitude, 4) + "°" + pick(lang, " 標高 ", " height ") +
         dot_decimals(s.elevation_m, 0) + " m";
}

// Begins with target_title, so the name is unescaped here too. The refraction k is written by
// round_trip_text, not to a fixed number of decimals, so the reader sees the value the request
// used.
std::string summit_summary(const alignment_span& span, language lang) {
  const geodesy::summit_view& v = span.search.view;
  return target_title(span) + pick(lang, "　方位 ", "  azimuth ") + dot_decimals(v.azimuth, 2) +
         "°" + pick(lang, "　距離 ", "  distance ") + dot_decimals(v.distance_km, 2) + " km" +
         pick(lang, "　見かけの高度 ", "  apparent elevation ") +
         dot_decimals_signed(v.apparent_elevation, 3) + "°" +
         pick(lang, "（地球の丸みと地上の屈折 k=", " (the Earth's curvature and refraction k=") +
         round_trip_text(span.request.refraction_k) + pick(lang, "）", ")");
}

// The order is fixed: the hidden summit, then the sun, then the moon. The notices are independent,
// so a hidden summit does not silence the other two. The result is empty when there is nothing to
// say.
std::vector<std::string> alignment_notices(const alignment_span& span, language lang) {
  std::vector<std::string> notices;
  if (span.search.view.hidden) {
    notices.push_back(pick(lang,
                           "山頂は地球の丸みに隠れて、この地点からは見えない（地形を除いても）。",
                           "The summit lies below the horizon, hidden by the Earth's curvature "
                           "even without terrain."));
  }
  // Adds a notice for one body unless it has an aligned crossing. A body that was not asked for is
  // passed over, since its absence from the results says nothing about the sky.
  const auto check = [&](body b, bool asked, const geodesy::closest_crossing& closest) {
    if (!asked) return;
    // One aligned crossing is enough to drop the notice. Near misses are in found as well and must
    // not count, hence the test of aligned.
    for (const alignment& a : span.search.found)
      if (a.which == b && a.aligned) return;
    std::string text = std::string(body_words(b, lang)) + pick(lang, "は期間中この山頂にかからない",
                                                               " never comes onto the summit in "
                                                               "the span");
    // The date and offset are read only when a closest crossing exists. The offset is in degrees
    // here, not arcminutes, and loses its side: -3.2 is written as "3.2° off".
    if (closest.any) {
      text += pick(lang, "（最も近いのは ", " (closest on ") + almanac::iso_date(closest.date) +
              pick(lang, "、方位のずれ ", ", ") + dot_decimals(std::abs(closest.offset_deg), 1) +
              pick(lang, "°）。", "° off).");
    } else {
      text +=
          pick(lang, "（山頂の高度を横切らない）。", " (it never crosses the summit's elevation).");
    }
    notices.push_back(text);
  };
  check(body::sun, span.request.sun, span.search.closest_sun);
  check(body::moon, span.request.moon, span.search.closest_moon);
  return notices;
}

// Lines starting with "#" describe the search and those starting with "!" are notices, which sets
// both apart from the table rows. The titles can hold names from the request, so they go through
// terminal_safe.
void write_alignments_text(const alignment_span& span, language lang, std::ostream& out) {
  const almanac::alignment_request& r = span.request;
  out << pick(lang, "# 山にかかる日・月 ", "# The sun and the moon on a summit ")
      << almanac::iso_date(r.from) << " – " << almanac::iso_date(r.to) << " (" << r.zone.name()
      << ")\n"
      << pick(lang, "# 地点 ", "# Site ") << terminal_safe(observer_title(span, lang)) << "\n"
      << pick(lang, "# 山頂 ", "# Summit ") << terminal_safe(summit_summary(span, lang)) << "\n";
  // The credit is tied to the source of the summit's data and keeps its Japanese wording in the
  // English listing too.
  if (r.target.from_gsi_list)
    out << pick(lang, "# 山頂の位置と標高 出典：国土地理院\n",
                "# Summit: 出典：国土地理院 (GSI)\n");
  for (const std::string& notice : alignment_notices(span, lang)) out << "! " << notice << "\n";
  // The headings are the first row of the table, so they are laid out together with the data. The
  // last one is blank: it stands over the marks from mark_words.
  std::vector<std::vector<std::string>> rows = {
      {pick(lang, "日時", "time"), pick(lang, "天体", "body"), pick(lang, "事象", "event"),
       pick(lang, "高度", "altitude"), pick(lang, "方位", "azimuth"), pick(lang, "ずれ", "offset"),
       pick(lang, "直径比", "diameters"), pick(lang, "輝面比", "lit"), pick(lang, "月相", "phase"),
       ""}};
  for (const alignment& a : span.search.found) {
    const bool moon = a.which == body::moon;
    // Ten cells in the order of the headings. The sun gets empty cells for the lit fraction and
    // the phase, so that its mark stays in the last column.
    rows.push_back({almanac::iso_8601(a.at), body_words(a.which, lang), event_words(a.kind, lang),
                    dot_decimals_signed(a.place.altitude, 3) + "°",
                    dot_decimals(a.place.azimuth, 3) + "°", offset_words(a, lang),
                    dot_decimals_signed(a.offset_diameters, 2),
                    moon ? dot_decimals(a.place.illuminated, 3) : "",
                    moon ? phase_words(a.elongation, lang) : "", mark_words(a, lang)});
  }
  // One flag per column, matched by position: true for the five from altitude to lit. A new column
  // needs its heading, its cell and its flag in the same place.
  out << aligned_columns(rows, {false, false, false, true, true, true, true, true, false, false});
}

// Near misses are written too, with "no" under aligned. Lines end in CR LF, the usual line end of
// CSV.
void write_alignments_csv(const alignment_span& span, std::ostream& out) {
  out << "time,body,event,altitude,azimuth,offset_arcmin,offset_diameters,aligned,illuminated,"
         "phase_name,pearl\r\n";
  for (const alignment& a : span.search.found) {
    const bool moon = a.which == body::moon;
    // The fields must follow the order of the header line above. The pearl field also requires
    // aligned, so a near-full moon that misses the summit gives "no", in agreement with
    // mark_words.
    const std::vector<std::string> row = {almanac::iso_8601(a.at),
                                          body_key(a.which),
                                          event_key(a.kind),
                                          dot_decimals_signed(a.place.altitude, 4),
                                          dot_decimals(a.place.azimuth, 4),
                                          dot_decimals_signed(a.offset_arcmin, 2),
                                          dot_decimals_signed(a.offset_diameters, 3),
                                          a.aligned ? "yes" : "no",
                                          moon ? dot_decimals(a.place.illuminated, 3) : "",
                                          moon ? phase_key(a.elongation) : "",
                                          almanac::is_pearl(a) && a.aligned ? "yes" : "no"};
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << csv_field(row[i]);
    out << "\r\n";
  }
}

// The summit's given position and height are written by round_trip_text, while computed values get
// a fixed number of decimals.
void write_alignments_json(const alignment_span& span, std::ostream& out) {
  const almanac::alignment_target& t = span.request.target;
  const geodesy::summit_view& v = span.search.view;
  out << "{\"summit\": {\"name\": " << json_string_or_null(t.name)
      << ", \"latitude\": " << round_trip_text(t.latitude)
      << ", \"longitude\": " << round_trip_text(t.longitude)
      << ", \"height\": " << round_trip_text(t.height_m)
      << ", \"azimuth\": " << dot_decimals(v.azimuth, 4)
      << ", \"distance_km\": " << dot_decimals(v.distance_km, 3)
      << ", \"apparent_elevation\": " << dot_decimals_signed(v.apparent_elevation, 4)
      << "},\n \"alignments\": [";
  // Tells whether an element has been written, which the position in found cannot: if the first
  // crossing is a near miss, the second is the first element and must have no comma before it.
  bool any = false;
  for (const alignment& a : span.search.found) {
    if (!a.aligned) continue;
    out << (any ? ",\n  " : "\n  ") << "{\"body\": \"" << body_key(a.which) << "\", \"time\": \""
        << almanac::iso_8601(a.at) << "\", \"event\": \"" << event_key(a.kind)
        << "\", \"altitude\": " << dot_decimals_signed(a.place.altitude, 4)
        << ", \"azimuth\": " << dot_decimals(a.place.azimuth, 4)
        << ", \"offset_arcmin\": " << dot_decimals_signed(a.offset_arcmin, 2)
        << ", \"offset_diameters\": " << dot_decimals_signed(a.offset_diameters, 3);
    // For the sun these two keys are left out, where CSV has empty fields.
    if (a.which == body::moon) {
      out << ", \"illuminated\": " << dot_decimals(a.place.illuminated, 3) << ", \"phase_name\": \""
          << phase_key(a.elongation) << "\"";
    }
    out << "}";
    any = true;
  }
  // With no element the array closes on the same line, as "[]"; otherwise the bracket goes on a
  // line of its own.
  out << (any ? "\n ]}\n" : "]}\n");
}

}  // namespace tovalin::documents
