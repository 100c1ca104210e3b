// The summary as a printable page.

#include "documents/html_parts.h"
#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"

namespace tovalin::documents {

namespace {

// Goes into the page's style element unescaped. The classes "r" and "red" are the ones
// write_section sets on cells and rows, so rename them in both places. break-inside keeps a
// section's heading and table together on one printed page where they fit.
constexpr const char* style_sheet = R"(@page { size: A4 portrait; margin: 12mm; }
html { font-family: "IPAexGothic", "IPAGothic", "Noto Sans CJK JP", sans-serif; font-size: 9pt; color: #111; font-variant-numeric: tabular-nums; }
body { margin: 0; }
h1 { font-size: 14pt; margin: 0 0 3mm; }
h2 { font-size: 11pt; margin: 4mm 0 1mm; }
section { break-inside: avoid; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 0.8mm 2mm; border-bottom: 0.15mm solid #c8c8c8; text-align: left; white-space: nowrap; }
th { border-bottom: 0.35mm solid #333; }
td.r { text-align: right; }
tr.red td { color: #c00000; }
footer { margin-top: 4mm; font-size: 7.5pt; color: #333; }
footer p { margin: 0 0 1mm; }
@media screen { body { max-width: 180mm; margin: 8mm auto; } }
)";

// Needs red_rows to be at least as long as rows, and right_aligned at least as long as the widest
// row: both are indexed without a check. The key becomes the id attribute unescaped, so it must be
// a plain word such as "eclipses"; title, headings and cells are escaped here and must arrive as
// raw text.
void write_section(const koyomi_section& s, std::ostream& out) {
  out << "<section id=\"" << s.key << "\">\n<h2>" << html_escape(s.title) << "</h2>\n<table>\n<tr>";
  for (const std::string& h : s.headings) out << "<th>" << html_escape(h) << "</th>";
  out << "</tr>\n";
  for (std::size_t r = 0; r < s.rows.size(); ++r) {
    out << (s.red_rows[r] ? "<tr class=\"red\">" : "<tr>");
    for (std::size_t c = 0; c < s.rows[r].size(); ++c) {
      out << (s.right_aligned[c] ? "<td class=\"r\">" : "<td>") << html_escape(s.rows[r][c])
          << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</table>\n</section>\n";
}

}  // namespace

// Streams the page from top to bottom, so whatever was written stays written if a later step
// throws. The title is built once and serves both the title element and the heading.
void write_koyomi_html(const koyomi_record& koyomi, const koyomi_context& context,
                       std::ostream& out) {
  const calendar::koyomi_year& year = koyomi.calendar;
  const std::string title = koyomi_title(year, context.lang);
  out << "<!DOCTYPE html>\n<html lang=\"" << (context.lang == language::ja ? "ja" : "en")
      << "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\""
      << html_escape(context.generator) << "\">\n<title>" << html_escape(title)
      << "</title>\n<style>\n"
      << style_sheet << "</style>\n</head>\n<body>\n<h1>" << html_escape(title) << "</h1>\n";
  // The sections arrive already worded in the chosen language; this writer adds only escaping and
  // layout.
  for (const koyomi_section& s : koyomi_all_sections(koyomi, context.lang)) write_section(s, out);
  out << "<footer>\n";
  for (const std::string& note : koyomi_all_notes(koyomi, context.lang)) {
    out << "<p>" << html_escape(note) << "</p>\n";
  }
  out << "</footer>\n</body>\n</html>\n";
}

}  // namespace tovalin::documents
