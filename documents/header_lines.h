#pragma once
// The lines a human-readable output opens with: the site, the zone, the
// dates, the conventions and the definitions of the columns.

#include <string>
#include <vector>

#include "documents/document.h"

namespace tovalin::documents {

// The header's lines about the site, the zone and the dates, shared by the
// human-readable outputs: "地点: 大阪（北緯 34.6937°、東経 135.5023°）" ...
std::vector<std::string> site_header_lines(const document& doc);
// The conventions and the definitions of the document's columns, each once.
std::vector<std::string> convention_lines(const document& doc);
std::vector<std::string> definition_lines(const document& doc);

}  // namespace tovalin::documents
