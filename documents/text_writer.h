#pragma once
// The almanac as a text table for a terminal.

#include <ostream>
#include <span>

#include "documents/document.h"
#include "documents/render_context.h"

namespace tovalin::almanac {

// A header with the site, its coordinates, the zone, the conventions and
// the definitions of the columns, then one row per day with columns lined
// up by display width (within 120 columns by default); the sites one after
// another, a blank line between them.
void write_almanac_text(std::span<const document> docs, const render_context& context,
                        std::ostream& out);

}  // namespace tovalin::almanac
