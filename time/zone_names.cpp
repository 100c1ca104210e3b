// The names of the tz database, and the nearest ones to a name it does not
// hold.

#include <date/tz.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "text/names.h"
#include "time/zone.h"

namespace tovalin::time {

namespace {

// The database's own list of its names, zic's input as tzdata ships it:
// "Z NAME ..." for a zone, "L TARGET NAME" for a link.
constexpr const char* database_list = "/usr/share/zoneinfo/tzdata.zi";

// A zone the database keeps for installers only: its offset is "-00".
constexpr std::string_view placeholder_zone = "Factory";

struct zone_catalogue {
  std::vector<std::string> zones;   // canonical zones, sorted
  std::vector<std::string> folded;  // the same, as folded() gives them
  std::vector<std::string> names;   // zones and links, sorted
  std::size_t longest = 0;          // bytes of the longest name
};

// Lower case, blanks as underscores: "new york" and "New_York" compare equal.
std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    c = fold_ascii(c);
    if (c == ' ') c = '_';
  }
  return out;
}

// The first three words of a line, split as operator>> splits them.
std::array<std::string_view, 3> first_words(std::string_view line) {
  constexpr std::string_view blanks = " \t\r\v\f";
  std::array<std::string_view, 3> words{};
  for (std::string_view& word : words) {
    const std::size_t start = line.find_first_not_of(blanks);
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(blanks), line.size());
    word = line.substr(0, end);
    line.remove_prefix(end);
  }
  return words;
}

// The names tzdata.zi lists; with no such file, the names the date library
// found in the zoneinfo folder that start with a capital (the others,
// localtime and posixrules, are the system's, not the database's).
zone_catalogue load_catalogue() {
  zone_catalogue c;
  // Read whole and scanned in place: the list has some 4,600 lines, and a
  // stream per line cost a command needing one zone several milliseconds.
  std::ifstream file(database_list, std::ios::binary);
  const std::string list{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find('\n', at), list.size());
    const std::string_view line = std::string_view(list).substr(at, end - at);
    at = end + 1;
    const auto [kind, first, second] = first_words(line);
    if (kind == "Z" && first != placeholder_zone) c.zones.emplace_back(first);
    if (kind == "L" && !second.empty()) c.names.emplace_back(second);
  }
  if (c.zones.empty()) {
    try {
      for (const date::time_zone& zone : date::get_tzdb().zones) {
        const std::string& name = zone.name();
        if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z' &&
            name != placeholder_zone) {
          c.zones.push_back(name);
        }
      }
    } catch (const std::exception&) {
      return {};  // no database
    }
  }
  c.names.insert(c.names.end(), c.zones.begin(), c.zones.end());
  for (auto* names : {&c.zones, &c.names}) {
    std::sort(names->begin(), names->end());
    names->erase(std::unique(names->begin(), names->end()), names->end());
  }
  for (const std::string& name : c.names) c.longest = std::max(c.longest, name.size());
  for (const std::string& zone : c.zones) c.folded.push_back(folded(zone));
  return c;
}

const zone_catalogue& catalogue() {
  static const zone_catalogue c = load_catalogue();
  return c;
}

// Whether tzdata.zi lists the name as the catalogue would hold it (a zone
// but the placeholder, or a link), read where the file is mapped: no copy,
// no sorted lists. Empty when the file cannot be read or lists no zone (the
// catalogue then asks the date library).
std::optional<bool> listed_in_database(std::string_view name) {
  const int fd = ::open(database_list, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  void* mapped = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (mapped == MAP_FAILED) return std::nullopt;
  const std::string_view list(static_cast<const char*>(mapped),
                              static_cast<std::size_t>(st.st_size));
  bool any_zone = false;
  bool found = false;
  for (std::size_t at = 0; at < list.size() && !found;) {
    const std::size_t end = std::min(list.find('\n', at), list.size());
    const auto [kind, first, second] = first_words(list.substr(at, end - at));
    at = end + 1;
    if (kind == "Z") {
      any_zone = true;
      found = first == name && first != placeholder_zone;
    } else if (kind == "L") {
      found = !second.empty() && second == name;
    }
  }
  ::munmap(mapped, list.size());
  if (!found && !any_zone) return std::nullopt;
  return found;
}

struct candidate {
  std::size_t best;   // distance to the whole name or to its last part
  std::size_t whole;  // distance to the whole name: breaks ties
  const std::string* name;

  bool operator<(const candidate& o) const {
    if (best != o.best) return best < o.best;
    if (whole != o.whole) return whole < o.whole;
    return *name < *o.name;
  }
};

}  // namespace

std::size_t longest_zone_name() {
  return catalogue().longest;
}

std::vector<std::string> nearest_zone_names(std::string_view name, std::size_t count) {
  // The edit distance costs the product of the lengths, per zone.
  if (name.size() > longest_zone_name()) return {};
  const std::string wanted = folded(name);
  const zone_catalogue& c = catalogue();
  std::vector<candidate> candidates;
  candidates.reserve(c.zones.size());
  for (std::size_t i = 0; i < c.zones.size(); ++i) {
    const std::string_view known = c.folded[i];
    const std::string_view last = known.substr(known.rfind('/') + 1);
    const std::size_t whole = folded_name_distance(wanted, known);
    candidates.push_back({std::min(whole, folded_name_distance(wanted, last)), whole, &c.zones[i]});
  }
  const std::size_t n = std::min(count, candidates.size());
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(n),
                    candidates.end());
  std::vector<std::string> names;
  for (std::size_t i = 0; i < n; ++i) names.push_back(*candidates[i].name);
  return names;
}

bool is_zone_name(std::string_view name) {
  // A command checks a name or two: a scan of the file costs a tenth of
  // building the catalogue (its reading, its 600 names sorted), which
  // is built once a process has checked more.
  static std::atomic<int> scans_left{8};
  if (scans_left.load(std::memory_order_relaxed) > 0) {
    scans_left.fetch_sub(1, std::memory_order_relaxed);
    if (const std::optional<bool> listed = listed_in_database(name)) return *listed;
  }
  const std::vector<std::string>& names = catalogue().names;
  return std::binary_search(names.begin(), names.end(), name,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

std::vector<std::string> zone_names() {
  return catalogue().names;
}

}  // namespace tovalin::time
