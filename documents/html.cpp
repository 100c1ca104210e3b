/*
 * Writes documents as one HTML page with its style sheet inline. The writer puts out the head,
 * then for each document a section per month and, if it has one, the chart section, then the
 * closing tags; the calls must come in that order for the tags to nest. month_runs cuts a
 * document's days into index ranges, and the month and chart sections both take their site line
 * from page_site_line. The writer keeps nothing but its options between calls, so one document's
 * part does not depend on another's.
 */
#include "documents/html.h"

#include <sstream>
#include <utility>

#include "documents/figure_text.h"
#include "documents/html_parts.h"
#include "documents/svg.h"
#include "documents/year_chart.h"

namespace tovalin::documents {

namespace {

using enum quantity;

// The holiday shades its row as a Sunday's, as Japanese calendars print it.
constexpr quantity printed_defaults[] = {
    dawn,       sunrise,  sunrise_bearing, solar_transit, sunset,       sunset_bearing, dusk,
    day_length, moonrise, moonset,         moon_age,      illumination, phase,          holiday};

// A4 portrait, one month to a page (landscape for a table too wide to be
// read at 7 pt upright). The fonts are Japanese Gothic faces that Debian
// packages (fonts-ipaexfont-gothic is in the run group): a Mincho's thin
// strokes at these sizes let an 8 read as a 3. Figures take one width.
constexpr const char* style_sheet = R"(@page { size: A4 portrait; margin: 9mm 9mm 8mm 9mm; }
@page wide { size: A4 landscape; margin: 9mm 9mm 8mm 9mm; }
html { font-family: "IPAexGothic", "IPAGothic", "Noto Sans CJK JP", sans-serif; font-size: 8.6pt; color: #111; font-variant-numeric: tabular-nums; }
body { margin: 0; }
section.page { break-after: page; page-break-after: always; }
section.page:last-child { break-after: auto; page-break-after: auto; }
section.wide { page: wide; }
h1 { font-size: 13pt; margin: 0 0 0.8mm; }
p { margin: 0; }
p.site { font-size: 8pt; }
p.phases { margin-top: 0.8mm; font-size: 8pt; }
header { margin-bottom: 1.5mm; }
table { border-collapse: collapse; width: 100%; font-variant-numeric: tabular-nums; }
th, td { padding: 1.45mm 0.7mm; border-bottom: 0.15mm solid #c8c8c8; text-align: right; white-space: nowrap; }
th { font-size: 88%; text-align: center; border-bottom: 0.35mm solid #333; }
td.date, td.wd, td.bearing { text-align: left; }
td.bearing { color: #444; padding-right: 1.6mm; }
td.none { color: #999; }
td.phase { text-align: left; font-weight: bold; }
td.calendar { text-align: left; }
tr { break-inside: avoid; }
tr.sat td { background: #e6edfb; }
tr.sun td { background: #fbe6e3; }
tr.today td { font-weight: bold; border-top: 0.5mm solid #b00; border-bottom: 0.5mm solid #b00; }
.today-mark { color: #b00; font-size: 85%; }
.mark { font-size: 75%; vertical-align: super; line-height: 0; }
svg.phase { vertical-align: middle; }
footer.notes { margin-top: 2mm; font-size: 7pt; color: #333; column-count: 2; column-gap: 5mm; }
footer.notes p { margin-bottom: 0.6mm; }
svg.chart { display: block; margin-top: 2mm; }
@media screen { body { max-width: 192mm; margin: 8mm auto; } section.page { margin-bottom: 12mm; } }
)";

constexpr bilingual page_title = {"Tovalin 暦", "Tovalin almanac"};
constexpr bilingual chart_title = {"日の出・日の入と薄明、月相",
                                   "Sunrise, sunset, twilights and the moon's phases"};
constexpr bilingual chart_note = {
    "縦軸はタイムゾーンの時計の時刻（夏時刻の日はその時刻）、横軸は日付。"
    "上の印は朔・上弦・望・下弦の日時、点線は朔と望。",
    "Down: the time on the zone's clock (daylight saving time where it is in force); across: the "
    "dates. The marks above give the new moons, quarters and full moons; dotted lines mark new "
    "and full moons."};

// Consecutive days of the same month: the pages of a document.
std::vector<std::pair<std::size_t, std::size_t>> month_runs(const document& doc) {
  // Each pair holds the first and last index of a run, both inclusive. Days from January 30 to
  // February 2 give {0, 1} and {2, 3}; a document without days gives no runs and so no month
  // pages.
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < doc.days.size(); ++i) {
    const civil_date d = doc.days[i].day.date;
    // The emptiness test must come first: the lambda reads runs.back(), which does not exist
    // before the first day. The year is compared too, so that January of one year never joins
    // January of the next.
    const bool same = !runs.empty() && [&] {
      const civil_date p = doc.days[runs.back().second].day.date;
      return p.year == d.year && p.month == d.month;
    }();
    if (same) {
      runs.back().second = i;
    } else {
      runs.emplace_back(i, i);
    }
  }
  return runs;
}

}  // namespace

std::span<const quantity> default_printed_quantities() {
  return printed_defaults;
}

std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersand of a reference just written is not escaped again:
  // "a<b" gives "a&lt;b". Escaping a string that is already escaped would double it, so callers
  // pass plain text.
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Controls other than TAB, LF and CR (DEL too) are not HTML text,
        // not even as references: dropped, as the iCalendar writer drops
        // them. UTF-8 sequences' bytes are above 0x7f and pass.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') ||
            c == 0x7f)
          break;
        out += c;
    }
  }
  return out;
}

std::string page_site_line(const document& doc, std::size_t first, std::size_t last) {
  std::string offsets;
  std::int32_t previous = 0;
  // The second bound also covers a document without days: chart_page then passes size() - 1, which
  // wraps round to the largest index, and the loop still does not run.
  for (std::size_t i = first; i <= last && i < doc.days.size(); ++i) {
    const almanac::zoned_instant& start = doc.days[i].day.start;
    // Days with the offset of the day before are skipped without asking for the abbreviation. The
    // first day is let through whatever its offset, since previous starts at 0 and that is the
    // real offset of a zone on UTC.
    if (i != first && start.utc_offset_s == previous) continue;
    previous = start.utc_offset_s;
    const std::string item =
        doc.zone.abbreviation(start.clock) + " " + almanac::utc_offset_text(start.utc_offset_s);
    // An offset that comes back is not listed twice: a year that runs CET, CEST and CET again
    // gives "CET +01:00, CEST +02:00", in order of first appearance.
    if (offsets.find(item) == std::string::npos) offsets += (offsets.empty() ? "" : ", ") + item;
  }
  const std::string coordinates =
      rounded_coordinates_text(doc.where.latitude, doc.where.longitude, doc.lang);
  return (doc.where.name.empty() ? coordinates
                                 : html_escape(doc.where.name) + " · " + coordinates) +
         " · " + html_escape(doc.zone.name()) + " (" + html_escape(offsets) + ")";
}

// The definitions behind the chart's shades and marks.
std::string chart_notes(language lang) {
  std::string out = "<footer class=\"notes\">";
  // Dawn definitions stand for the twilights here; the dusk quantities are not listed beside them.
  for (const quantity q : {sunrise, sunset, civil_dawn, nautical_dawn, astronomical_dawn, phase}) {
    out += "<p>" + html_escape(quantity_info(q).definition(lang)) + "</p>";
  }
  return out + "</footer>\n";
}

// Needs doc.chart to be set, as it is dereferenced without a test here; html_writer::part makes
// that test. The site line covers the whole document, so it names each offset in force at the
// start of a day in the year, not just those of one month.
std::string chart_page(const document& doc) {
  const language lang = doc.lang;
  const std::string year =
      std::to_string(doc.dates.first.year) + (lang == language::ja ? "年" : "");
  return "<section class=\"page chart\">\n<header><h1>" + html_escape(site_title(doc.where, lang)) +
         " — " + year + " " + chart_title(lang) + "</h1>\n<p class=\"site\">" +
         page_site_line(doc, 0, doc.days.size() - 1) + "</p>\n<p>" + html_escape(chart_note(lang)) +
         "</p></header>\n" + year_chart_svg(*doc.chart, doc.where.latitude, lang) + "\n" +
         chart_notes(lang) + "</section>\n";
}

namespace {

// The page's head and title, each document's months and chart, the end.
class html_writer final : public almanac_parts {
 public:
  explicit html_writer(const html_options& options) : options_(options) {}

  void head(std::span<const document> heads, std::ostream& out) override {
    // The page as a whole has one language, the first document's, even when later documents use
    // another; with no documents it is Japanese. A site is named in the title when it is the sole
    // one, because a page of several sites has no single name to give.
    const language lang = heads.empty() ? language::ja : heads.front().lang;
    std::string title = page_title(lang);
    if (heads.size() == 1) title += " — " + site_title(heads.front().where, lang);
    out << "<!DOCTYPE html>\n<html lang=\"" << (lang == language::ja ? "ja" : "en")
        << "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << html_escape(title)
        << "</title>\n<style>\n"
        << style_sheet << "</style>\n</head>\n<body>\n";
  }

  void part(const document& doc, std::ostream& out) override {
    std::optional<civil_date> today;
    // The one instant is read in each document's own zone, so two sites on the same page can have
    // different dates marked. Without options_.now the date stays empty and no row is marked.
    if (options_.now) today = almanac::local_date(doc.zone.at(*options_.now));
    // The months come first and the chart after them, so the chart closes its own document's
    // pages, not the whole output when several sites follow one another.
    for (const auto& [first, last] : month_runs(doc)) out << month_page(doc, first, last, today);
    if (doc.chart) out << chart_page(doc);
  }

  void foot(std::ostream& out) override { out << "</body>\n</html>\n"; }

 private:
  html_options options_;
};

}  // namespace

std::string render_html(std::span<const document> docs, const html_options& options) {
  // The string version goes through the same writer as html_parts, so both give the same markup
  // for the same documents and the same now.
  html_writer writer(options);
  std::ostringstream out;
  write_in_parts(writer, docs, out);
  return std::move(out).str();
}

std::unique_ptr<almanac_parts> html_parts(const render_context& context) {
  return std::make_unique<html_writer>(html_options{context.now});
}

}  // namespace tovalin::documents
