/*
 * Gathers the issues of a sites file into one list. A checker with a memory sees the lines in file
 * order, since a repeated name or a key after a damaged header can be judged only by what came
 * before. The sites are then read as the window reads them, and a faulty coordinate or elevation
 * is reported with the number used in its place. The remembered INDEX comes last. An issue does
 * not stop the later checks, except that a file that cannot be read is reported alone.
 */
#include "sites/site_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "sites/site_schema.h"
#include "text/decimal.h"
#include "text/names.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";  // U+FFFD

bool is_system(std::string_view section) {
  return same_name(section, site_schema::system_section);
}

// Leaves bytes above 0x7F alone, so UTF-8 names survive it, and does not depend on the locale as
// std::tolower does.
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The keys a section may hold.
std::vector<std::string_view> known_keys(std::string_view section) {
  if (is_system(section)) return {site_schema::index_key};
  return {site_schema::latitude_key, site_schema::longitude_key, zone_key,
          site_schema::elevation_key};
}

std::string unknown_key_text(std::string_view key, std::string_view section) {
  std::string text = "unknown key " + std::string(key) + " in [" + std::string(section) + "]";
  const std::vector<std::string_view> keys = known_keys(section);
  const auto nearest = std::min_element(keys.begin(), keys.end(), [key](auto a, auto b) {
    return name_distance(key, a) < name_distance(key, b);
  });
  // The distance allowed grows with the known key: one of 7 bytes may be 7 / 2 = 3 away, while one
  // of 3 bytes would get only 1 and is raised to 2. Beyond that the text ends without a hint.
  if (name_distance(key, *nearest) <= std::max<std::size_t>(2, nearest->size() / 2)) {
    text += " (did you mean " + std::string(*nearest) + "?)";
  }
  return text;
}

// A line whose bytes decode badly, or, in a Shift_JIS file, spell UTF-8.
std::optional<std::string> encoding_problem(const ini_line_report& line, text_encoding encoding) {
  const bool undecodable = line.decoded.find(replacement_character) != std::string_view::npos;
  // Tested before the undecodable cases because UTF-8 bytes may happen to decode as Shift_JIS
  // without a replacement character. ASCII lines are left out: they are valid UTF-8 too and would
  // otherwise be reported.
  if (encoding == text_encoding::cp932 && !is_ascii(line.raw) && is_valid_utf8(line.raw)) {
    return "UTF-8 text in a Shift_JIS file (mixed encodings): the window reads it as Shift_JIS";
  }
  if (undecodable && encoding == text_encoding::cp932) {
    return "bytes that are neither Shift_JIS nor UTF-8 (mixed encodings)";
  }
  if (undecodable) return "bytes that do not decode in the file's encoding";
  return std::nullopt;
}

std::string bracketed(std::string_view name) {
  std::string text = "[";  // appended: GCC 12 warns falsely on "literal" + string
  return text.append(name).append("]");
}

// The issues of one line, in the order they are met.
class line_checker {
 public:
  explicit line_checker(const ini_file& file) : file_(file) {}

  void check(const ini_line_report& line) {
    if (auto bad = encoding_problem(line, file_.encoding())) add(line.number, *bad);
    switch (line.kind) {
      case line_kind::broken_header:
        add(line.number, "'[' without ']': the keys after it belong to no site");
        // Holds until the next good header, so that check_key does not report the keys in between
        // one by one.
        after_broken_header_ = true;
        break;
      case line_kind::header:
        check_header(line);
        after_broken_header_ = false;
        break;
      case line_kind::key:
        check_key(line);
        break;
      case line_kind::other:
        break;
    }
  }

  std::vector<site_issue> take() { return std::move(issues_); }

 private:
  void add(int line, std::string text) { issues_.push_back({line, std::move(text)}); }

  void check_header(const ini_line_report& line) {
    if (line.name.empty()) add(line.number, "a section without a name");
    check_name(line);
    std::string folded(line.name);
    std::transform(folded.begin(), folded.end(), folded.begin(), lower);
    const auto [first, inserted] = first_line_.emplace(folded, line.number);
    if (!inserted) {
      add(line.number, bracketed(line.name) + " again (first at line " +
                           std::to_string(first->second) + "): this one is never read");
    }
  }

  // Names that act on a terminal, or that read as SYSTEM or as an earlier
  // name without being it for the window (which folds ASCII case only).
  void check_name(const ini_line_report& line) {
    if (first_control_character(line.name)) {
      add(line.number, bracketed(line.name) +
                           " holds a control character: a terminal or a text of " +
                           "both directions would act on it instead of showing it");
    }
    if (first_invisible_character(line.name)) {
      add(line.number, bracketed(line.name) + " holds an invisible character: the name looks " +
                           "like another, or blank");
    }
    const std::string folded = fold_name(line.name);
    // The real SYSTEM has to leave here, or the next test would report it as its own lookalike.
    // Names that fold to nothing leave too, since they would match one another without reading as
    // any name.
    if (folded.empty() || is_system(line.name)) return;
    if (folded == fold_name(site_schema::system_section)) {
      add(line.number, bracketed(line.name) + " reads as SYSTEM: a reader would take it for the " +
                           "section that remembers the window's site");
      return;
    }
    const auto [first, inserted] = first_folded_.emplace(folded, std::pair{line.name, line.number});
    // A plain repeat finds its fold taken as well, but same_name holds for it and check_header
    // reports it, so only a different spelling is reported here.
    if (!inserted && !same_name(first->second.first, line.name)) {
      add(line.number, bracketed(line.name) + " reads as " + bracketed(first->second.first) +
                           " (line " + std::to_string(first->second.second) +
                           "): a reader would take one for the other");
    }
  }

  void check_key(const ini_line_report& line) {
    if (line.section.empty()) {
      // After a damaged header its message says as much.
      if (!after_broken_header_) {
        add(line.number, "key " + std::string(line.name) + " outside any section");
      }
      return;
    }
    if (line.in_duplicate) return;  // reported once, at its header
    const std::vector<std::string_view> keys = known_keys(line.section);
    const bool known = std::any_of(keys.begin(), keys.end(),
                                   [&line](std::string_view k) { return same_name(k, line.name); });
    if (!known) add(line.number, unknown_key_text(line.name, line.section));
  }

  const ini_file& file_;
  bool after_broken_header_ = false;
  std::map<std::string, int> first_line_;  // ASCII-folded name: line of its first header
  std::map<std::string, std::pair<std::string, int>> first_folded_;  // fold_name: name, line
  std::vector<site_issue> issues_;
};

void check_site(const site_entry& site, const zone_check& zone_problem,
                std::vector<site_issue>& issues) {
  struct coordinate {
    const char* key;
    const number_reading& reading;
    double used;
  };
  // The number used is shown because it depends on the fault: a latitude of 95 is out of range but
  // used as 95, while text that is no number gives way to the default.
  for (const coordinate& c :
       {coordinate{site_schema::latitude_key, site.latitude, site.latitude_used()},
        coordinate{site_schema::longitude_key, site.longitude, site.longitude_used()}}) {
    const std::string problem = c.reading.problem(site.name, c.key);
    if (!problem.empty()) {
      issues.push_back({0, problem + "; the window uses " + round_trip_text(c.used)});
    }
  }
  // A missing coordinate is reported above, but a missing elevation is not: the key is optional
  // and the default stands in silently.
  const std::string elevation = site.elevation.status == value_status::missing
                                    ? std::string()
                                    : site.elevation.problem(site.name, site_schema::elevation_key);
  if (!elevation.empty()) {
    issues.push_back(
        {0, elevation + "; the alignments use " + round_trip_text(site.elevation_used())});
  }
  // Calling an empty std::function throws, so the default of no zone check has to be tested for
  // first.
  if (!site.zone.empty() && zone_problem) {
    const std::string problem = zone_problem(site.zone);
    if (!problem.empty()) {
      issues.push_back({0, std::string(zone_key) + " of " + bracketed(site.name) + ": " + problem});
    }
  }
}

void check_index(const ini_file& file, std::size_t site_count, std::vector<site_issue>& issues) {
  const std::string text = file.read_string(site_schema::system_section, site_schema::index_key);
  int index = 0;
  if (text.empty()) return;  // the first site: nothing misleads
  if (!parse_int32(text, index)) {
    issues.push_back({0, "INDEX of [SYSTEM]: not a whole number: \"" + text + "\""});
  } else if (index < -1 || index >= static_cast<int>(site_count)) {
    // With 3 sites, -1 to 2 pass, while -2 and 3 arrive here. The count is compared as an int
    // because an unsigned comparison would turn -1 into a huge number.
    issues.push_back({0, "INDEX of [SYSTEM]: " + text + " is not a site's position (0 to " +
                             std::to_string(static_cast<long>(site_count) - 1) +
                             "): the window selects the first site"});
  }
}

}  // namespace

std::vector<site_issue> check_sites(const ini_file& file, const zone_check& zone_problem) {
  // A file that does not exist is not an issue in itself and the checks go on; with another read
  // failure there are no lines worth judging.
  if (file.read_problem() && file.read_problem()->reason != file_reason::missing) {
    return {{0, file.read_problem()->detail}};
  }
  line_checker lines(file);
  file.for_each_line([&lines](const ini_line_report& line) { lines.check(line); });
  std::vector<site_issue> issues = lines.take();
  const std::vector<site_entry> sites = list_sites(file);
  for (const site_entry& site : sites) check_site(site, zone_problem, issues);
  check_index(file, sites.size(), issues);
  return issues;
}

}  // namespace tovalin
