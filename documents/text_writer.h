#pragma once
// The almanac as a text table for a terminal. Its figures are read by
// people: the decimals of the day rows take the locale's decimal separator
// (LC_NUMERIC), as the window's labels do ("25,332" under de_DE), on a
// terminal and with -o alike. The header's coordinates are written as the
// sites file keeps them, with a full stop. CSV, JSON, ICS and HTML, written
// for programs, always use a full stop.

#include <ostream>
#include <span>

#include "documents/document.h"
#include "documents/render_context.h"

namespace tovalin::documents {

// A header with the site, its coordinates, the zone, the conventions and
// the definitions of the columns, then one row per day with columns lined
// up by display width (within 120 columns by default); the sites one after
// another, a blank line between them.
void write_almanac_text(std::span<const document> docs, const render_context& context,
                        std::ostream& out);

}  // namespace tovalin::documents
