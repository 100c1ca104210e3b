// The names of the tz database, and the nearest ones to a name it does not
// hold.

#include <date/tz.h>

#include <algorithm>
#include <numeric>

#include "almanac/zone.h"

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

// Levenshtein distance: insertions, deletions and substitutions, each 1.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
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
      const std::size_t whole = edit_distance(wanted, known);
      candidates.push_back({std::min(whole, edit_distance(wanted, last)), whole, zone.name()});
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
