#pragma once
// tovalin-cli sites find --summits: GSI's main summits of Japan
// (places/summits.h) by name or reading, for align --target.

#include <cstddef>
#include <ostream>
#include <string>

namespace tovalin::cli {

// Lists the summits matching query: name, reading, prefectures, latitude,
// longitude and height, aligned, or as a JSON array (with how the name
// matched: "exact", "prefix" or "near"); the survey's credit after the
// text. Status 1 when none matches (err says so).
int run_find_summits(const std::string& query, std::size_t limit, bool json, std::ostream& out,
                     std::ostream& err);

}  // namespace tovalin::cli
