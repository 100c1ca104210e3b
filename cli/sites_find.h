#pragma once
// tovalin-cli sites find, and the place behind sites add --find: the
// gazetteer (places/) asked from the command line.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "places/gazetteer.h"

namespace tovalin::cli {

struct find_options {
  std::string query;
  std::size_t limit = 10;  // --limit N, 1..1000
  bool json = false;       // --json
  std::string language;    // --lang; empty for the user's (places::user_language)
};

// Lists the places matching o.query: name, prefecture or state, country,
// latitude, longitude and zone, aligned, or as a JSON array (with the
// country's code, the population and how the name matched: "exact",
// "prefix" or "near"). Status 1 when none matches (err says so).
int run_find(const find_options& o, std::ostream& out, std::ostream& err);

// "鎌倉市, 神奈川県, 日本 (35.30889, 139.55028, Asia/Tokyo)".
std::string place_line(const places::place& p);

// The one place that query names, for adding it as a site; nullopt when none
// or several match as well, err then listing the candidates (or saying that
// none matched) and how to narrow the query.
std::optional<places::place> place_to_add(const std::string& query, const std::string& language,
                                          std::ostream& err);

}  // namespace tovalin::cli
