// The wall calendar as a printable page: one A4 portrait page a month.

#include "documents/calendar_sheet.h"
#include "documents/figure_text.h"
#include "documents/html_parts.h"

namespace tovalin::documents {

namespace {

// Nothing smaller than 9 pt; the grid fills the page below the title.
constexpr const char* style_sheet = R"(@page { size: A4 portrait; margin: 10mm; }
html { font-family: "IPAexGothic", "IPAGothic", "Noto Sans CJK JP", sans-serif; font-size: 9pt; color: #111; font-variant-numeric: tabular-nums; }
body { margin: 0; }
section.month { break-after: page; }
section.month:last-of-type { break-after: auto; }
h1 { font-size: 20pt; margin: 0 0 1mm; }
p.site { margin: 0 0 3mm; }
table { width: 100%; border-collapse: collapse; table-layout: fixed; }
th { font-size: 10pt; padding: 1mm; border: 0.2mm solid #888; background: #f2f2f2; }
td { vertical-align: top; padding: 1mm 1.2mm; border: 0.2mm solid #888; overflow: hidden; }
td.empty { background: #f7f7f7; }
.date { font-size: 18pt; font-weight: bold; line-height: 1.1; }
th.holiday, .holiday .date, .name { color: #c00000; }
th.saturday, .saturday .date { color: #0040c0; }
td div { line-height: 1.25; }
.old { float: right; color: #333; font-weight: normal; font-size: 9pt; line-height: 2.2; }
footer { margin-top: 2mm; }
footer p { margin: 0 0 0.8mm; }
@media screen { body { max-width: 190mm; margin: 8mm auto; } }
)";

// The names must match the selectors in style_sheet. A weekday gets an empty class and so keeps
// the default colour.
const char* tint_class(day_tint tint) {
  return tint == day_tint::holiday ? "holiday" : tint == day_tint::saturday ? "saturday" : "";
}

// The lunisolar text sits inside the date's div so that its float puts it at the right of the same
// line. The cell's texts all pass through html_escape.
void write_cell(const calendar_cell& c, std::ostream& out) {
  out << "<td class=\"" << tint_class(c.tint) << "\"><div class=\"date\">" << html_escape(c.date)
      << "<span class=\"old\">" << html_escape(c.lunisolar) << "</span></div>";
  if (!c.holiday.empty()) out << "<div class=\"name\">" << html_escape(c.holiday) << "</div>";
  // An empty text gives no div at all, so the lines after it move up instead of leaving a gap.
  for (const std::string* line : {&c.rokuyo, &c.phase, &c.note}) {
    if (!line->empty()) out << "<div>" << html_escape(*line) << "</div>";
  }
  out << "</td>";
}

void write_month(const almanac::calendar_page& page, std::ostream& out) {
  const calendar_sheet s = calendar_sheet_of(page);
  // The grid's height shared by its weeks: 6 weeks fit A4 with the footer.
  const double row_mm = 222.0 / s.weeks;
  out << "<section class=\"month\">\n<h1>" << html_escape(s.title) << "</h1>\n<p class=\"site\">"
      << html_escape(s.site_line) << "</p>\n<table>\n<tr>";
  for (std::size_t i = 0; i < s.weekdays.size(); ++i) {
    out << "<th class=\"" << tint_class(s.weekday_tints[i]) << "\">" << html_escape(s.weekdays[i])
        << "</th>";
  }
  out << "</tr>\n";
  // The cursor walks the cells once, in step with the grid. That needs them sorted by row and then
  // column, as calendar_sheet_of makes them; a cell out of order would stop the cursor and leave
  // the rest of the grid empty.
  std::size_t next = 0;
  for (int row = 0; row < s.weeks; ++row) {
    // The cast drops the fraction, so the rows together never ask for more than 222 mm: 6 weeks
    // get 37 mm each, and 5 weeks 44 mm instead of 44.4.
    out << "<tr style=\"height: " << static_cast<int>(row_mm) << "mm\">";
    for (int column = 0; column < 7; ++column) {
      // The bound is tested first because the cursor equals the size once the last day is written.
      // Places before the first day and after the last both fall to the empty cell.
      if (next < s.cells.size() && s.cells[next].row == row && s.cells[next].column == column) {
        write_cell(s.cells[next++], out);
      } else {
        out << "<td class=\"empty\"></td>";
      }
    }
    out << "</tr>\n";
  }
  out << "</table>\n<footer>\n<p>";
  for (std::size_t i = 0; i < s.sun_lines.size(); ++i) {
    out << (i == 0 ? "" : "　") << html_escape(s.sun_lines[i]);
  }
  out << "</p>\n<p>" << html_escape(s.notes) << "</p>\n</footer>\n</section>\n";
}

}  // namespace

// Without pages the result is still a complete document, with a general title and an empty body.
void write_calendar_html(std::span<const almanac::calendar_page> pages,
                         const std::string& generator, std::ostream& out) {
  std::string title = pages.empty() ? std::string("カレンダー") : calendar_title(pages.front());
  // Several pages take the year and the site from the first one, so pages of another year or site
  // would not show in the title.
  if (pages.size() > 1) {
    title = "カレンダー " + std::to_string(pages.front().year) + "年 — " +
            site_title(pages.front().where, language::ja);
  }
  out << "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<meta name=\"generator\" content=\"" << html_escape(generator) << "\">\n<title>"
      << html_escape(title) << "</title>\n<style>\n"
      << style_sheet << "</style>\n</head>\n<body>\n";
  for (const almanac::calendar_page& page : pages) write_month(page, out);
  out << "</body>\n</html>\n";
}

}  // namespace tovalin::documents
