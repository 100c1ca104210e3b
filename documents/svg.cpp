/*
 * Turns outlines into SVG path data and draws the moon's disk as one inline SVG element. phase_svg
 * asks lit_outline for the lit part in unit-disk coordinates, has svg_path_data write it, and
 * stacks it between a dark disk and the limb's stroke. Nothing is kept between calls; each result
 * is a new string.
 */
#include "documents/svg.h"

#include <cmath>

#include "documents/figure_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

// The disk's colours on paper: a grey night side, a pale lit side.
constexpr const char* dark_fill = "#4b5060";
constexpr const char* lit_fill = "#fff4c4";
constexpr const char* limb_stroke = "#23262e";

}  // namespace

// Both axes are scaled with the same sign, so the outline must already have y pointing down, as on
// an SVG page. With scale 2 and centre (10, 20), the point (0, -1) becomes "10 18". An empty
// outline gives an empty string.
std::string svg_path_data(const std::vector<path_command>& outline, double scale, double cx,
                          double cy) {
  std::string d;
  auto point = [&](double x, double y) {
    return dot_decimals_trimmed(cx + scale * x, 3) + " " + dot_decimals_trimmed(cy + scale * y, 3);
  };
  for (const path_command& c : outline) {
    switch (c.kind) {
      case path_command::op::move_to:
        d += 'M';
        d += point(c.x, c.y);
        break;
      case path_command::op::line_to:
        d += 'L';
        d += point(c.x, c.y);
        break;
      case path_command::op::arc_to: {
        // SVG's sweep flag 1 turns clockwise on the page: the negative sweep
        // of the page's counter-clockwise angles.
        d += 'A';
        // Radii are scaled but not moved. The flags after the zero rotation are large-arc, set
        // above 180°, and sweep. A unit half circle of +180° ending at (0, 1) gives "A1 1 0 0 0 0
        // 1"; with -180° the sweep flag becomes 1. SVG drops an arc whose ends coincide, so a full
        // circle has to come as two or more arcs.
        d += dot_decimals_trimmed(scale * c.rx, 3) + " " + dot_decimals_trimmed(scale * c.ry, 3) +
             " 0 " + (std::abs(c.sweep_deg) > 180 ? "1 " : "0 ") + (c.sweep_deg < 0 ? "1 " : "0 ") +
             point(c.x, c.y);
        break;
      }
      case path_command::op::close:
        d += "Z";
        break;
    }
  }
  return d;
}

std::string phase_svg(double illuminated_fraction, limb_side bright_side, const std::string& size) {
  std::string svg = "<svg class=\"phase\" viewBox=\"-1.1 -1.1 2.2 2.2\" width=\"" + size +
                    "\" height=\"" + size + "\"><circle r=\"1\" fill=\"" + dark_fill + "\"/>";
  const std::vector<path_command> lit = lit_outline(illuminated_fraction, bright_side);
  // With no lit outline the path is left out and the dark disk stands alone.
  if (!lit.empty())
    svg += "<path fill=\"" + std::string(lit_fill) + "\" d=\"" + svg_path_data(lit) + "\"/>";
  return svg + "<circle r=\"1\" fill=\"none\" stroke=\"" + limb_stroke +
         "\" stroke-width=\"0.1\"/></svg>";
}

}  // namespace tovalin::documents
