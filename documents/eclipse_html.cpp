// The eclipse document as a printable page.

#include "documents/eclipse_html.h"

#include "documents/html_parts.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

// Written into the page itself, so the page needs no separate style file. The class names r, below
// and site must match those that td, write_moments and write_eclipses_html write. Sections avoid
// page breaks, which keeps an eclipse's heading with its table where they fit.
constexpr const char* eclipse_style_sheet = R"(@page { size: A4 portrait; margin: 12mm; }
html { font-family: "IPAMincho", "IPAexMincho", "Noto Serif CJK JP", serif; font-size: 9pt; color: #111; }
body { margin: 0; }
h1 { font-size: 14pt; margin: 0 0 2mm; }
h2 { font-size: 11pt; margin: 5mm 0 1mm; }
p.site { margin: 0 0 3mm; }
section { break-inside: avoid; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 0.6mm 2mm; border-bottom: 0.15mm solid #c8c8c8; text-align: left; white-space: nowrap; }
th { border-bottom: 0.35mm solid #333; }
td.r { text-align: right; }
tr.below td { color: #777; }
@media screen { body { max-width: 180mm; margin: 8mm auto; } }
)";

// Escapes the text itself, so callers pass it raw; text escaped beforehand would show its entities
// on the page.
std::string td(const std::string& text, bool right = false) {
  return (right ? "<td class=\"r\">" : "<td>") + html_escape(text) + "</td>";
}

// Builds plain text that write_entry escapes as a whole, so no markup may be added here. An
// optional figure is left out together with its label when the entry has none.
std::string summary_line(const eclipse_entry& e, language lang) {
  const bool ja = lang == language::ja;
  std::string text =
      std::string(pick(lang, "食の最大 ", "Greatest ")) + eclipse_when(e.greatest, lang);
  // Only a Japanese solar line uses diameter_fraction, with the magnitude in its place when it is
  // empty; lunar eclipses and English take the plain magnitude below.
  if (ja && e.solar) {
    // 食分 as the national observatory counts it; the ratio beside it.
    text += "　食分 " + dot_decimals(e.diameter_fraction.value_or(e.magnitude), 4);
    if (e.type != "partial") text += "　直径比 " + dot_decimals(e.magnitude, 4);
  } else {
    text += pick(lang, "　食分 ", "  magnitude ") + dot_decimals(e.magnitude, 4);
  }
  if (e.penumbral_magnitude)
    text += pick(lang, "　半影食分 ", "  penumbral ") + dot_decimals(*e.penumbral_magnitude, 4);
  text += pick(lang, "　ガンマ ", "  gamma ") + dot_decimals(e.gamma, 4);
  if (e.solar)
    text += pick(lang, "　最大食の地点 ", "  at ") + dot_decimals(e.latitude, 2) + "°, " +
            dot_decimals(e.longitude, 2) + "°";
  if (e.central_duration_s)
    text += ja ? "　中心線の継続時間 " + duration_ja(*e.central_duration_s)
               : "  central duration " + duration_en(*e.central_duration_s);
  return text;
}

void write_moments(const eclipse_entry& e, language lang, std::ostream& out) {
  out << "<table>\n<tr><th>" << pick(lang, "接触", "Contact") << "</th><th>"
      << pick(lang, "時刻", "Time") << "</th>";
  if (e.local)
    out << "<th>" << pick(lang, "高度", "Altitude") << "</th><th>" << pick(lang, "方位", "Azimuth")
        << "</th>";
  out << "</tr>\n";
  // At a site the rows are its own moments; otherwise they are the entry's global contacts. The
  // altitude and azimuth cells depend on the same e.local test as their headers, so the columns
  // stay matched.
  const std::vector<eclipse_moment>& moments = e.local ? e.local->moments : e.contacts;
  for (const eclipse_moment& m : moments) {
    // The altitude is tested only with local figures, since a global contact has no horizon to be
    // below. At -0.3° the row is grey, at exactly 0 it is not.
    out << (e.local && m.altitude < 0 ? "<tr class=\"below\">" : "<tr>")
        << td(moment_name(e, m, lang)) << td(moment_time(m.at, e.greatest, lang));
    if (e.local)
      out << td(dot_decimals(m.altitude, 1) + "°", true)
          << td(dot_decimals(m.azimuth, 1) + "°", true);
    out << "</tr>\n";
  }
  out << "</table>\n";
}

void write_entry(const eclipse_entry& e, bool has_site, language lang, std::ostream& out) {
  out << "<section>\n<h2>" << html_escape(eclipse_title(e, lang)) << " "
      << html_escape(almanac::iso_date(almanac::local_date(e.greatest))) << "</h2>\n<p>"
      << html_escape(summary_line(e, lang)) << "</p>\n";
  // Without local figures a lunar eclipse still lists its global contacts, while a solar one gets
  // no table.
  if (e.local || !e.solar) write_moments(e, lang, out);
  if (e.local) {
    const almanac::eclipse_outline o = almanac::outline_of(e);
    std::string line = o.visible
                           ? pick(lang, "見える", "Visible")
                           : pick(lang, "見えない（地平線下）", "Not visible (below the horizon)");
    const local_eclipse& l = *e.local;
    const bool ja = lang == language::ja;
    line += pick(lang, "　食分 ", "  magnitude ") +
            dot_decimals(ja && l.diameter_fraction ? *l.diameter_fraction : o.magnitude, 3);
    if (ja && l.duration_s) line += "　直径比 " + dot_decimals(l.magnitude, 3);
    if (l.obscuration)
      line += pick(lang, "　面積比 ", "  obscuration ") + dot_decimals(*l.obscuration, 3);
    // The label follows the magnitude at the site, not the eclipse's type: 1 or more is totality,
    // less is annularity.
    if (l.duration_s)
      line += ja ? std::string(l.magnitude >= 1 ? "　皆既食の継続時間 " : "　金環食の継続時間 ") +
                       duration_ja(*l.duration_s)
                 : std::string(l.magnitude >= 1 ? "  totality " : "  annularity ") +
                       duration_en(*l.duration_s);
    out << "<p>" << html_escape(line) << "</p>\n";
  } else if (has_site) {
    // has_site tells a requested site that the eclipse misses from a list made with no site, since
    // e.local is empty in both cases.
    out << "<p>" << pick(lang, "この地点では起こらない", "None at the site") << "</p>\n";
  }
  out << "</section>\n";
}

}  // namespace

void write_eclipses_html(const eclipse_document& doc, language lang, const std::string& generator,
                         std::ostream& out) {
  const eclipse_request& r = doc.request;
  const std::string title = std::string(pick(lang, "日食・月食 ", "Eclipses ")) +
                            almanac::iso_date(r.from) + " – " + almanac::iso_date(r.to);
  std::string site =
      pick(lang, "地点なし（全地球の経過のみ）", "No site (global circumstances only)");
  // A site without a name is shown by its coordinates alone, with no leading separator.
  if (r.site)
    site = (r.site->name.empty() ? "" : r.site->name + " · ") + dot_decimals(r.site->latitude, 4) +
           "°, " + dot_decimals(r.site->longitude, 4) + "°";
  out << "<!DOCTYPE html>\n<html lang=\"" << pick(lang, "ja", "en")
      << "\">\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\""
      << html_escape(generator) << "\">\n<title>" << html_escape(title) << "</title>\n<style>\n"
      << eclipse_style_sheet << "</style>\n</head>\n<body>\n<h1>" << html_escape(title)
      << "</h1>\n<p class=\"site\">" << html_escape(site + " · " + r.zone.name()) << "</p>\n";
  for (const eclipse_entry& e : doc.eclipses) write_entry(e, r.site.has_value(), lang, out);
  // An empty list still gives a complete page, with this one sentence as its body.
  if (doc.eclipses.empty()) out << "<p>" << pick(lang, "食はない", "No eclipses") << "</p>\n";
  out << "</body>\n</html>\n";
}

}  // namespace tovalin::documents
