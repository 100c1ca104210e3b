/*
 * Draws a year of day and night as one SVG string, with days running across and hours running
 * down. year_chart_svg derives the scale from the number of days, and each helper returns the
 * markup of one layer. The layers are joined from back to front, because SVG paints later elements
 * over earlier ones. Coordinates are millimetres of the frame, which the viewBox stretches to the
 * width available.
 */
#include <array>

#include "documents/conventions.h"
#include "documents/svg.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

// The page's frame, millimetres: the plot and the rows around it.
struct frame {
  double width = 190;
  double plot_left = 12;
  double plot_right = 186;
  double phase_row = 7;  // centre of the phase marks
  double plot_top = 13;
  double plot_bottom = 193;  // 7.5 mm an hour
  double month_row = 198;
  double legend_row = 205;  // the shades
  double phase_legend_row = 211;
  double height = 215;
};

constexpr frame page;

// Shades from the night to the day, light enough to print.
constexpr const char* night_fill = "#2e3657";
// Indexed by a region's level, so the order must follow that enumeration, and level_words must
// keep the same order for the legend to match. The night has no entry because it is the
// background.
constexpr std::array<const char*, sun_level_count> level_fills = {"#4a5a8a", "#7284b5", "#a8b7dd",
                                                                  "#fbf1c8"};

constexpr bilingual night_name = {"夜", "Night"};
constexpr std::array<bilingual, sun_level_count> level_words = {{
    {"天文薄明", "Astronomical twilight"},
    {"航海薄明", "Nautical twilight"},
    {"市民薄明", "Civil twilight"},
    {"昼", "Day"},
}};

// Turns days from the chart's start and hours from midnight into page positions. SVG's y grows
// downwards, so midnight is at the top: with 7.5 mm an hour, noon lies at 13 + 12 × 7.5 = 103.
struct scale {
  double per_day;
  double per_hour;
  double x(double days) const { return page.plot_left + days * per_day; }
  double y(double hours) const { return page.plot_top + hours * per_hour; }
};

// Three decimals are a thousandth of a millimetre in this drawing, finer than print can show.
std::string num(double v) {
  return dot_decimals_trimmed(v, 3);
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
  return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
         num(y2) + "\" " + style + "/>";
}

// The body goes into the markup as it is, so it must already be valid XML text. y is the baseline,
// not the middle of the letters.
std::string text(double x, double y, const char* anchor, const std::string& body) {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\">" + body +
         "</text>";
}

std::string rect(double x, double y, double w, double h, const char* fill) {
  return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
         num(h) + "\" fill=\"" + fill + "\"/>";
}

std::string regions_svg(const year_chart& chart, const scale& s) {
  std::string out;
  for (const chart_region& region : chart_regions(chart)) {
    std::string d;
    for (const chart_point& p : region.outline) {
      // The path is empty only before the first point, which therefore becomes the M that starts
      // it; the others are L, and the Z below closes the outline.
      d += d.empty() ? 'M' : 'L';
      d += num(s.x(p.x)) + " " + num(s.y(p.y));
    }
    // The stroke in the fill's colour covers the hairline that antialiasing
    // leaves where two runs of days meet.
    const std::string fill = level_fills[static_cast<std::size_t>(region.level)];
    out += "<path fill=\"" + fill + "\" stroke=\"" + fill +
           "\" stroke-width=\"0.12\" stroke-linejoin=\"round\" d=\"" + d + "Z\"/>";
  }
  return out;
}

std::string hour_grid_svg(const year_chart& chart, const scale& s) {
  std::string out;
  for (const hour_tick& t : chart.hour_ticks) {
    const double y = s.y(t.at);
    // A tick without a label gets a fainter line and no text, so the labelled hours stand out.
    const bool labelled = !t.label.empty();
    out += line(page.plot_left, y, page.plot_right, y,
                std::string("stroke=\"#ffffff\" stroke-opacity=\"") + (labelled ? "0.45" : "0.18") +
                    "\" stroke-width=\"0.15\"");
    // The baseline is set 1 mm below the line, which centres the 3 mm letters roughly on it.
    if (labelled) out += text(page.plot_left - 1.5, y + 1, "end", t.label);
  }
  return out;
}

std::string month_grid_svg(const year_chart& chart, const scale& s) {
  std::string out;
  for (const month_band& m : chart.months) {
    out += line(s.x(m.start), page.plot_top, s.x(m.start), page.plot_bottom,
                "stroke=\"#ffffff\" stroke-opacity=\"0.45\" stroke-width=\"0.2\"");
    // The label stands midway between the month's start and end, both counted in days, so it
    // follows months of different lengths.
    out += text(s.x((m.start + m.end) / 2), page.month_row, "middle", m.label);
  }
  return out;
}

// The quarters' pictures: half lit, on the side the waxing or waning moon
// shows at the site's latitude.
std::string phase_mark(almanac::principal_phase phase, double x, double y, double latitude) {
  // Indexed by the phase's value: new moon 0, first quarter 0.5, full moon 1, last quarter 0.5. A
  // change in the enumeration's order would light the wrong discs.
  static constexpr double fraction[] = {0, 0.5, 1, 0.5};
  // The new and the full moon count as not waxing here; the side matters only for the quarters,
  // since otherwise none or all of the disc is lit.
  const bool waxing = phase == almanac::principal_phase::first_quarter;
  const double radius = 1.3;
  std::string out = "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(radius) +
                    "\" fill=\"#4b5060\" stroke=\"#23262e\" stroke-width=\"0.2\"/>";
  const auto lit =
      lit_outline(fraction[static_cast<std::size_t>(phase)], bright_limb_side(waxing, latitude));
  if (!lit.empty()) {
    out += "<path fill=\"#fff4c4\" d=\"" + svg_path_data(lit, radius, x, y) + "\"/>";
  }
  return out;
}

std::string phases_svg(const year_chart& chart, const scale& s, double latitude) {
  std::string out;
  for (const chart_phase& p : chart.phases) {
    const double x = s.x(p.x);
    // Only new and full moons get a dashed line down the plot; the quarters have just their mark
    // in the row above it.
    const bool syzygy = p.phase == almanac::principal_phase::new_moon ||
                        p.phase == almanac::principal_phase::full_moon;
    if (syzygy) {
      out += line(x, page.plot_top, x, page.plot_bottom,
                  "stroke=\"#ffffff\" stroke-opacity=\"0.6\" stroke-width=\"0.2\" "
                  "stroke-dasharray=\"0.8 0.8\"");
    }
    out += phase_mark(p.phase, x, page.phase_row, latitude);
  }
  return out;
}

std::string legend_svg(double latitude, language lang) {
  std::string out;
  double x = page.plot_left;
  // Each call moves x on by 34 mm, so the order of calls is the order on the page. The fifth
  // swatch starts at 12 + 4 × 34 = 148, within the 190 mm width.
  auto swatch = [&](const char* fill, const char* words) {
    out += rect(x, page.legend_row - 2.5, 5, 3, fill);
    out += text(x + 6.5, page.legend_row, "start", words);
    x += 34;
  };
  swatch(night_fill, night_name(lang));
  for (std::size_t l = 0; l < sun_level_count; ++l) swatch(level_fills[l], level_words[l](lang));
  // The second row starts again from the left, 2 mm further in because phase_mark takes a centre
  // while a swatch takes its left edge.
  x = page.plot_left + 2;
  for (const almanac::principal_phase p :
       {almanac::principal_phase::new_moon, almanac::principal_phase::first_quarter,
        almanac::principal_phase::full_moon, almanac::principal_phase::last_quarter}) {
    out += phase_mark(p, x, page.phase_legend_row - 1, latitude);
    out += text(x + 3, page.phase_legend_row, "start", phase_name(p, lang));
    x += 34;
  }
  return out;
}

}  // namespace

std::string year_chart_svg(const year_chart& chart, double latitude, language lang) {
  // An empty chart counts as one day, which avoids a division by zero and still draws the frame
  // and the legend.
  const double days = chart.days.empty() ? 1 : double(chart.days.size());
  const scale s{(page.plot_right - page.plot_left) / days, (page.plot_bottom - page.plot_top) / 24};
  std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + num(page.width) + " " +
                    num(page.height) + "\" width=\"100%\" font-size=\"3\">";
  // The whole plot starts as night, and whatever no region covers stays so. Drawn any later, this
  // rectangle would hide the layers below it.
  svg += rect(page.plot_left, page.plot_top, page.plot_right - page.plot_left,
              page.plot_bottom - page.plot_top, night_fill);
  svg += regions_svg(chart, s);
  svg += hour_grid_svg(chart, s);
  svg += month_grid_svg(chart, s);
  svg += phases_svg(chart, s, latitude);
  svg += legend_svg(latitude, lang);
  return svg + "</svg>";
}

}  // namespace tovalin::documents
