// The alignments as an iCalendar file and as a printable page.

#include "almanac/calendar.h"
#include "documents/align_parts.h"
#include "documents/align_writers.h"
#include "documents/html_parts.h"
#include "documents/ical_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

using geodesy::alignment;
using geodesy::body;

// A target without a name is called simply the summit, so the title never ends in a blank.
std::string event_summary(const alignment& a, const alignment_span& span, language lang) {
  const std::string name = span.request.target.name.empty() ? pick(lang, "山頂", "the summit")
                                                            : span.request.target.name;
  return mark_words(a, lang) + " — " + body_words(a.which, lang) + pick(lang, "が", " ") +
         event_words(a.kind, lang) + " " + name;
}

// Several lines of plain text, joined with "\n". The caller passes the whole through ical_escape,
// so nothing is escaped here.
std::string event_description(const alignment& a, const alignment_span& span, language lang) {
  std::string text = almanac::iso_8601(a.at) + " (" + span.request.zone.name() + ")\n" +
                     pick(lang, "高度 ", "altitude ") + dot_decimals_signed(a.place.altitude, 3) +
                     "°  " + pick(lang, "方位 ", "azimuth ") + dot_decimals(a.place.azimuth, 3) +
                     "°\n" + pick(lang, "ずれ ", "offset ") + offset_words(a, lang) + " (" +
                     dot_decimals_signed(a.offset_diameters, 2) +
                     pick(lang, " 直径)", " diameters)");
  // The illuminated fraction and the phase apply to the moon; an event of the sun goes straight on
  // to the summit's line.
  if (a.which == body::moon) {
    text += std::string("\n") + pick(lang, "輝面比 ", "illuminated ") +
            dot_decimals(a.place.illuminated, 3) + "  " + phase_words(a.elongation, lang);
  }
  text += "\n" + summit_summary(span, lang);
  if (span.request.target.from_gsi_list) text += "\n出典：国土地理院";
  return text;
}

}  // namespace

// Writes one calendar with an event for each aligned result. Text that may hold a name or
// punctuation goes through ical_escape before ical_line; fixed property values are written as they
// are.
void write_alignments_ics(const alignment_span& span, language lang, std::ostream& out) {
  const almanac::alignment_site& s = span.request.site;
  // Ties the UIDs to this site and target. The newlines keep neighbouring fields apart, so "1"
  // before "23" does not read the same as "12" before "3". The language is left out, so Japanese
  // and English exports give an event the same UID. Changing what is hashed here would make
  // calendars take events already imported for new ones.
  const std::string site_key =
      uid_hash(s.name + "\n" + round_trip_text(s.latitude) + "\n" + round_trip_text(s.longitude) +
               "\n" + round_trip_text(s.elevation_m) + "\n" + target_title(span));
  out << ical_line("BEGIN:VCALENDAR") << ical_line("VERSION:2.0")
      << ical_line(std::string("PRODID:-//Tovalin//Tovalin alignments//") + pick(lang, "JA", "EN"))
      << ical_line("CALSCALE:GREGORIAN") << ical_line("METHOD:PUBLISH")
      << ical_line("X-WR-CALNAME:" +
                   ical_escape(pick(lang, "山にかかる日・月 — ", "The sun and the moon on ") +
                               target_title(span)));
  for (const alignment& a : span.search.found) {
    // Near misses are left out of the calendar; the HTML page keeps them as grey rows.
    if (!a.aligned) continue;
    const std::string start = ical_utc(a.at);
    // Body, start and site key together form the UID, so the sun and the moon at one instant stay
    // separate events. DTSTAMP repeats the start, so the output does not depend on when it is
    // written. With no DTEND the event has no length, and TRANSPARENT keeps it from marking the
    // time as busy. GEO is not escaped because its semicolon separates latitude from longitude.
    out << ical_line("BEGIN:VEVENT")
        << ical_line("UID:align-" + std::string(a.which == body::sun ? "sun-" : "moon-") + start +
                     "-" + site_key + "@tovalin")
        << ical_line("DTSTAMP:" + start) << ical_line("DTSTART:" + start)
        << ical_line("SUMMARY:" + ical_escape(event_summary(a, span, lang)))
        << ical_line("DESCRIPTION:" + ical_escape(event_description(a, span, lang)))
        << ical_line("GEO:" + round_trip_text(s.latitude) + ";" + round_trip_text(s.longitude))
        << ical_line(std::string("CATEGORIES:") + pick(lang, "山にかかる日・月", "Alignment"))
        << ical_line("TRANSP:TRANSPARENT") << ical_line("END:VEVENT");
  }
  out << ical_line("END:VCALENDAR");
}

namespace {

// The classes used here are set by the code below: "r" by cell, "near" on rows that are not
// aligned, "notice" and "credit" on paragraphs. Renaming one means changing both places. The
// screen rule narrows the page in a browser and leaves the A4 print layout alone.
constexpr const char* align_style_sheet = R"(@page { size: A4 portrait; margin: 12mm; }
html { font-family: "IPAMincho", "IPAexMincho", "Noto Serif CJK JP", serif; font-size: 9pt; color: #111; }
body { margin: 0; }
h1 { font-size: 14pt; margin: 0 0 2mm; }
p { margin: 0 0 2mm; }
p.notice { font-weight: bold; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 0.6mm 2mm; border-bottom: 0.15mm solid #c8c8c8; text-align: left; white-space: nowrap; }
th { border-bottom: 0.35mm solid #333; }
td.r { text-align: right; }
tr.near td { color: #777; }
p.credit { margin-top: 4mm; font-size: 8pt; }
@media screen { body { max-width: 180mm; margin: 8mm auto; } }
)";

// Escapes the text itself, so callers pass it raw; text already escaped would show its entities on
// the page.
std::string cell(const std::string& text, bool right = false) {
  return (right ? "<td class=\"r\">" : "<td>") + html_escape(text) + "</td>";
}

}  // namespace

void write_alignments_html(const alignment_span& span, language lang, const std::string& generator,
                           std::ostream& out) {
  const almanac::alignment_request& r = span.request;
  const std::string title =
      std::string(pick(lang, "山にかかる日・月 ", "The sun and the moon on ")) +
      target_title(span) + " " + almanac::iso_date(r.from) + " – " + almanac::iso_date(r.to);
  // The title, generator and names are escaped, since they may contain markup characters. The
  // style sheet must go in raw, as entities are not decoded inside a style element.
  out << "<!DOCTYPE html>\n<html lang=\"" << pick(lang, "ja", "en")
      << "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\""
      << html_escape(generator) << "\">\n<title>" << html_escape(title) << "</title>\n<style>\n"
      << align_style_sheet << "</style>\n</head>\n<body>\n<h1>" << html_escape(title) << "</h1>\n"
      << "<p>" << html_escape(observer_title(span, lang) + " · " + r.zone.name()) << "</p>\n"
      << "<p>" << html_escape(summit_summary(span, lang)) << "</p>\n";
  for (const std::string& notice : alignment_notices(span, lang))
    out << "<p class=\"notice\">" << html_escape(notice) << "</p>\n";
  out << "<table>\n<tr><th>" << pick(lang, "日時", "Time") << "</th><th>"
      << pick(lang, "天体", "Body") << "</th><th>" << pick(lang, "事象", "Event") << "</th><th>"
      << pick(lang, "高度", "Altitude") << "</th><th>" << pick(lang, "方位", "Azimuth")
      << "</th><th>" << pick(lang, "ずれ", "Offset") << "</th><th>"
      << pick(lang, "直径比", "Diameters") << "</th><th>" << pick(lang, "月", "Moon")
      << "</th><th></th></tr>\n";
  // Aligned results and near misses share one table in the order of the search; the row's class
  // and the last cell tell them apart.
  for (const alignment& a : span.search.found) {
    const bool moon = a.which == body::moon;
    // The nine cells must keep the order of the nine headings above. The last heading is blank
    // because its column holds the marks. For the sun the moon cell is written empty, not skipped,
    // or the mark would slide under the Moon heading.
    out << (a.aligned ? "<tr>" : "<tr class=\"near\">") << cell(almanac::iso_8601(a.at))
        << cell(body_words(a.which, lang)) << cell(event_words(a.kind, lang))
        << cell(dot_decimals_signed(a.place.altitude, 3) + "°", true)
        << cell(dot_decimals(a.place.azimuth, 3) + "°", true) << cell(offset_words(a, lang), true)
        << cell(dot_decimals_signed(a.offset_diameters, 2), true)
        << cell(moon ? dot_decimals(a.place.illuminated, 2) + " " + phase_words(a.elongation, lang)
                     : "")
        << cell(mark_words(a, lang)) << "</tr>\n";
  }
  out << "</table>\n";
  // The credit appears only when the summit came from GSI's list, not for other targets.
  if (r.target.from_gsi_list)
    out << "<p class=\"credit\">" << pick(lang, "山頂の位置と標高 ", "Summit position and height: ")
        << "出典：国土地理院</p>\n";
  out << "</body>\n</html>\n";
}

}  // namespace tovalin::documents
