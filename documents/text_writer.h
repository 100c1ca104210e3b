#pragma once
// The almanac as a text table for a terminal. Its figures are read by
// people: the decimals of the day rows take the locale's decimal separator
// (LC_NUMERIC), as the window's labels do ("25,332" under de_DE), on a
// terminal and with -o alike. The header's coordinates are written as the
// sites file keeps them, with a full stop. CSV, JSON, ICS and HTML, written
// for programs, always use a full stop.

#include "documents/almanac_parts.h"

namespace tovalin::documents {

// A part: a header with the site, its coordinates, the zone, the
// conventions and the definitions of the columns, then one row per day with
// columns lined up by display width (within 120 columns by default). The
// sites one after another, a blank line between them; no head or foot.
std::unique_ptr<almanac_parts> text_parts(const render_context& context);

}  // namespace tovalin::documents
