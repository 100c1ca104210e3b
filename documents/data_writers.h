#pragma once
// The almanac for programs: CSV and JSON.

#include <ostream>
#include <span>

#include "documents/document.h"
#include "documents/render_context.h"

namespace tovalin::documents {

// CSV: a header line of the column keys, one line per day (RFC 4180); with
// site_column a first column "site".
void write_almanac_csv(std::span<const document> docs, const render_context& context,
                       std::ostream& out);

// JSON: {"metadata": {...}, "days": [...]}; with site_column the metadata
// lists the sites ("sites": [{"site", "latitude", "longitude", "zone"}])
// and each day names its "site" first.
void write_almanac_json(std::span<const document> docs, const render_context& context,
                        std::ostream& out);

}  // namespace tovalin::documents
