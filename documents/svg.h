#pragma once
// Inline SVG of the phase picture and the year chart, drawn from the shared
// geometry (phase_picture.h, year_chart.h). The elements carry no xmlns and
// no links: they are meant for an HTML page, which needs neither.

#include <string>
#include <vector>

#include "documents/phase_picture.h"
#include "documents/quantities.h"
#include "documents/year_chart.h"

namespace tovalin::documents {

// The path data ("M0 -1A1 1 0 0 0 0 1...Z") of an outline, scaled by
// `scale` and moved by (cx, cy).
std::string svg_path_data(const std::vector<path_command>& outline, double scale = 1, double cx = 0,
                          double cy = 0);

// The moon's disk, dark, with its lit part for an illuminated fraction,
// `size` CSS units wide and high ("4mm", "16px").
std::string phase_svg(double illuminated_fraction, limb_side bright_side, const std::string& size);

// The chart as one <svg> element, width 100% of its box, drawn in
// millimetres: the regions, the hour and month grid, the principal phases
// above the days, and a legend, in the language's words. `latitude` sets
// the quarters' bright side.
std::string year_chart_svg(const year_chart& chart, double latitude, language lang);

}  // namespace tovalin::documents
