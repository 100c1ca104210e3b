#pragma once
// The almanac for programs: CSV and JSON.

#include "documents/almanac_parts.h"

namespace tovalin::documents {

// CSV: a header line of the column keys, one line per day (RFC 4180); with
// site_column a first column "site".
std::unique_ptr<almanac_parts> csv_parts(const render_context& context);

// JSON: {"metadata": {...}, "days": [...]}; with site_column the metadata
// lists the sites ("sites": [{"site", "latitude", "longitude", "zone"}])
// and each day names its "site" first.
// The head needs every site's days that show a repeated hour, for the
// conventions (almanac_parts::head).
std::unique_ptr<almanac_parts> json_parts(const render_context& context);

}  // namespace tovalin::documents
