/*
 * Prints the summits that match a query as a JSON array or as aligned columns, and reports an
 * empty result through both err and the exit status.
 */
#include "cli/summits_find.h"

#include <vector>

#include "cli/tool.h"
#include "places/summits.h"
#include "text/number_text.h"
#include "text/quoting.h"
#include "text/terminal_text.h"

namespace tovalin::cli {

int run_find_summits(const std::string& query, std::size_t limit, bool json, std::ostream& out,
                     std::ostream& err) {
  const std::vector<places::summit> found = places::find_summits(query, limit);
  // Indexed by the number of s.match, so the order here must follow that enum's.
  constexpr const char* matches[] = {"exact", "prefix", "near"};
  if (json) {
    out << "[";
    const char* separator = "\n";
    for (const places::summit& s : found) {
      out << separator << "  {\"name\": " << json_string(s.name)
          << ", \"reading\": " << json_string(s.reading)
          << ", \"prefectures\": " << json_string(s.prefectures)
          << ", \"latitude\": " << round_trip_text(s.latitude)
          << ", \"longitude\": " << round_trip_text(s.longitude)
          << ", \"height\": " << round_trip_text(s.height_m) << ", \"match\": \""
          << matches[static_cast<int>(s.match)] << "\"}";
      separator = ",\n";
    }
    // With no summit the opening bracket is still on its own line, so "]" alone completes "[]".
    out << (found.empty() ? "]\n" : "\n]\n");
  } else if (!found.empty()) {
    std::vector<std::vector<std::string>> rows = {
        {"summit", "reading", "prefectures", "latitude", "longitude", "height"}};
    for (const places::summit& s : found) {
      rows.push_back({s.name, s.reading, s.prefectures, round_trip_text(s.latitude),
                      round_trip_text(s.longitude), round_trip_text(s.height_m) + " m"});
    }
    // The credit follows the table only; in JSON mode an extra line would break the array for a
    // parser.
    out << aligned_columns(rows, {false, false, false, true, true, true}) << "出典：国土地理院\n";
  }
  if (found.empty()) err << "tovalin-cli: no summit matches \"" << terminal_safe(query) << "\"\n";
  // The status depends on the matches alone, so an empty JSON array also returns status_failure.
  return found.empty() ? status_failure : status_ok;
}

}  // namespace tovalin::cli
