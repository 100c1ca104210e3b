// The names of the tz database, and the nearest ones to a name it does not
// hold.

#include <date/tz.h>

#include <algorithm>

#include "almanac/zone.h"
#include "text/names.h"

namespace tovalin::almanac {

namespace {

// Lower case, blanks as underscores: "new york" and "New_York" compare equal.
std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == ' ') c = '_';
  }
  return out;
}

struct candidate {
  std::size_t best;   // distance to the whole name or to its last part
  std::size_t whole;  // distance to the whole name: breaks ties
  std::string name;

  bool operator<(const candidate& o) const {
    if (best != o.best) return best < o.best;
    if (whole != o.whole) return whole < o.whole;
    return name < o.name;
  }
};

}  // namespace

std::vector<std::string> nearest_zone_names(std::string_view name, std::size_t count) {
  std::vector<candidate> candidates;
  try {
    const std::string wanted = folded(name);
    for (const date::time_zone& zone : date::get_tzdb().zones) {
      const std::string known = folded(zone.name());
      const std::string_view last = std::string_view(known).substr(known.rfind('/') + 1);
      const std::size_t whole = name_distance(wanted, known);
      candidates.push_back({std::min(whole, name_distance(wanted, last)), whole, zone.name()});
    }
  } catch (const std::exception&) {
    return {};  // no database to compare with
  }
  const std::size_t n = std::min(count, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(n),
                    candidates.end());
  std::vector<std::string> names;
  for (std::size_t i = 0; i < n; ++i) names.push_back(candidates[i].name);
  return names;
}

bool is_zone_name(std::string_view name) {
  try {
    date::locate_zone(name);
  } catch (const std::exception&) {
    return false;  // not there, or no database
  }
  return true;
}

std::vector<std::string> zone_names() {
  std::vector<std::string> names;
  try {
    for (const date::time_zone& zone : date::get_tzdb().zones) {
      const std::string& name = zone.name();
      if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z') names.push_back(name);
    }
  } catch (const std::exception&) {
    return {};  // no database
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tovalin::almanac
