/*
 * Reads the list of sites from the file and edits the file until it holds a wanted list. A site's
 * position among the sections without SYSTEM is what INDEX holds. An edit runs in steps whose
 * order matters: names are checked, dropped sites removed, the rest renamed, given their values
 * and put in order, and INDEX is set last. A site's origin is the name it was read under; after
 * the renaming, the steps find it by its new name.
 */
#include "sites/site_list.h"

#include <algorithm>

#include "sites/site_check.h"
#include "sites/site_name.h"
#include "sites/site_schema.h"
#include "text/terminal_text.h"

namespace tovalin {

namespace {

bool is_system_section(std::string_view name) {
  return same_name(trim(name), site_schema::system_section);
}

[[noreturn]] void refuse(const ini_editor& editor, file_reason reason, const std::string& why) {
  throw sites_error(editor.file().path(), reason, why);
}

// Positions (into values) of a longest strictly increasing subsequence, in
// order: patience sorting, O(n log n).
std::vector<std::size_t> longest_increasing(const std::vector<int>& values) {
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::vector<std::size_t> tails;  // tails[k]: where the best run of length k + 1 ends
  std::vector<std::size_t> parent(values.size(), none);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The tails are sorted by value, so a binary search finds the run that values[i] extends. An
    // equal value replaces a tail instead of extending it, which keeps the run strict. For 2, 0, 1
    // the 0 replaces the 2, the 1 extends the 0, and the result is the positions 1 and 2.
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                     [&values](std::size_t t, int v) { return values[t] < v; });
    if (at != tails.begin()) parent[i] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<std::size_t> run;
  for (std::size_t i = tails.empty() ? none : tails.back(); i != none; i = parent[i]) {
    run.push_back(i);
  }
  std::reverse(run.begin(), run.end());
  return run;
}

// A name this edit gives: names the file holds already stay as they are,
// whatever they hold, so that an old file still saves.
bool is_given_name(const listed_site& s) {
  return !s.origin || stored_site_name(*s.origin) != stored_site_name(s.name);
}

void check_names(const ini_editor& editor, const std::vector<listed_site>& sites) {
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const site_name_fault fault = site_name_problem(sites[i].name);
    if (is_given_name(sites[i]) && fault != site_name_fault::none) {
      refuse(editor, file_reason::bad_name, site_name_fault_text(fault, sites[i].name));
    }
    if (is_system_section(sites[i].name)) {
      refuse(editor, file_reason::bad_name, "SYSTEM cannot be a site's name");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (same_name(trim(sites[j].name), trim(sites[i].name))) {
        refuse(editor, file_reason::invalid_edit,
               "the site [" + terminal_safe(sites[i].name) + "] is given twice");
      }
      // Lookalikes are refused only if this edit gives one of the two names. A pair the file
      // already holds may stay, or an unrelated change could not be saved.
      if ((is_given_name(sites[i]) || is_given_name(sites[j])) &&
          same_site_name(sites[j].name, sites[i].name)) {
        refuse(editor, file_reason::bad_name,
               "[" + terminal_safe(sites[i].name) + "] reads as [" + terminal_safe(sites[j].name) +
                   "]: a reader would take one for the other");
      }
    }
  }
}

bool is_listed(const std::vector<listed_site>& sites, std::string_view origin) {
  return std::any_of(sites.begin(), sites.end(), [origin](const listed_site& s) {
    return s.origin && same_name(*s.origin, origin);
  });
}

void check_origins(const ini_editor& editor, const std::vector<listed_site>& sites) {
  const std::vector<std::string> names = site_names(editor.file());
  for (const listed_site& s : sites) {
    // Looked up in the file as the editor holds it now, so a section that has gone since the
    // caller read it is found before a rename or a move relies on it.
    if (s.origin && !site_position(names, *s.origin)) {
      refuse(editor, file_reason::invalid_edit,
             "[" + *s.origin + "] is no longer in the file (another program changed it)");
    }
  }
}

// A name no section has, to park a section on while another takes its name
// (two sites swapping names).
std::string free_name(const ini_file& file) {
  const std::vector<std::string> names = file.section_names();
  for (int n = 1;; ++n) {
    std::string name = "tovalin renaming " + std::to_string(n);
    if (!site_position(names, name)) return name;
  }
}

void rename_sites(ini_editor& editor, const std::vector<listed_site>& sites) {
  // To swap A and B, A is parked because B is taken, B then becomes A directly, and the last loop
  // gives the parked section the name B.
  std::vector<std::pair<std::string, std::string>> parked;  // name for now, name wanted
  for (const listed_site& s : sites) {
    if (!s.origin || trim(*s.origin) == trim(s.name)) continue;
    const std::vector<std::string> names = editor.file().section_names();
    const std::optional<int> taken = site_position(names, s.name);
    // A change of case alone, such as Tokyo to TOKYO, finds the section itself under the new name.
    // That is no conflict, and it is renamed directly.
    if (taken && !same_name(names[static_cast<std::size_t>(*taken)], trim(*s.origin))) {
      parked.emplace_back(free_name(editor.file()), s.name);
      editor.rename_section(*s.origin, parked.back().first);
    } else {
      editor.rename_section(*s.origin, s.name);
    }
  }
  for (const auto& [now, wanted] : parked) editor.rename_section(now, wanted);
}

// An unset field leaves its key in the file as it is. An empty zone or elevation removes the key,
// while a latitude or longitude is passed on even when empty.
void set_values(ini_editor& editor, const listed_site& s) {
  if (s.latitude) editor.set_value(s.name, site_schema::latitude_key, *s.latitude);
  if (s.longitude) editor.set_value(s.name, site_schema::longitude_key, *s.longitude);
  if (s.zone && s.zone->empty()) editor.remove_key(s.name, zone_key);
  if (s.zone && !s.zone->empty()) editor.set_value(s.name, zone_key, *s.zone);
  if (s.elevation && s.elevation->empty()) editor.remove_key(s.name, site_schema::elevation_key);
  if (s.elevation && !s.elevation->empty()) {
    editor.set_value(s.name, site_schema::elevation_key, *s.elevation);
  }
}

std::vector<ini_entry> entries_of(const listed_site& s) {
  std::vector<ini_entry> entries;
  if (s.latitude) entries.push_back({site_schema::latitude_key, *s.latitude});
  if (s.longitude) entries.push_back({site_schema::longitude_key, *s.longitude});
  if (s.zone && !s.zone->empty()) entries.push_back({zone_key, *s.zone});
  if (s.elevation && !s.elevation->empty()) {
    entries.push_back({site_schema::elevation_key, *s.elevation});
  }
  return entries;
}

// Where the last site goes: before the section that follows the last site
// that stays; with none staying, before SYSTEM, else at the end ("").
std::string tail_anchor(const ini_file& file, const std::vector<listed_site>& sites,
                        const std::vector<bool>& stays) {
  const std::vector<std::string> sections = file.section_names();
  for (std::size_t i = sites.size(); i-- > 0;) {
    if (!stays[i]) continue;
    const auto at = static_cast<std::size_t>(*site_position(sections, sites[i].name));
    // This next section cannot be a site still to be placed after the staying one: such a site
    // would have a higher position and would lengthen the longest run.
    return at + 1 < sections.size() ? sections[at + 1] : std::string();
  }
  // Reached only when no listed site was read from the file, since even a single one forms a run
  // and stays.
  const auto system = std::find_if(sections.begin(), sections.end(), is_system_section);
  return system != sections.end() ? *system : std::string();
}

void order_sites(ini_editor& editor, const std::vector<listed_site>& sites) {
  const std::vector<std::string> listed = site_names(editor.file());
  std::vector<int> positions;     // of the sites read, in the new order
  std::vector<std::size_t> read;  // their places in sites
  for (std::size_t i = 0; i < sites.size(); ++i) {
    if (!sites[i].origin) continue;
    positions.push_back(*site_position(listed, sites[i].name));
    read.push_back(i);
  }
  std::vector<bool> stays(sites.size(), false);
  // The sites of a longest run are already in the wanted order, so as few sections as possible
  // move. With A B C D in the file and B C A D wanted, the positions are 1, 2, 0, 3: B, C and D
  // stay and A moves before D.
  for (const std::size_t k : longest_increasing(positions)) stays[read[k]] = true;
  const std::string tail = tail_anchor(editor.file(), sites, stays);
  // From the last: each site goes before its right neighbour, already placed.
  for (std::size_t i = sites.size(); i-- > 0;) {
    if (stays[i]) continue;
    const std::string& before = i + 1 < sites.size() ? sites[i + 1].name : tail;
    if (sites[i].origin) {
      editor.move_section(sites[i].name, before);
    } else {
      // A new site gets its values here, because set_values is called only for sites that have an
      // origin.
      editor.add_section(sites[i].name, entries_of(sites[i]), before);
    }
  }
}

}  // namespace

std::vector<std::string> site_names(const ini_file& file) {
  std::vector<std::string> names = file.section_names();
  const auto system = std::find_if(names.begin(), names.end(), is_system_section);
  if (system != names.end()) names.erase(system);
  return names;
}

std::optional<int> site_position(const std::vector<std::string>& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (same_name(names[i], trim(name))) return static_cast<int>(i);
  }
  return std::nullopt;
}

int opening_position(const ini_file& file, std::size_t count) {
  const int index = file.read_integer(site_schema::system_section, site_schema::index_key,
                                      site_schema::default_index);
  // An INDEX of 5 with 3 sites opens the first; an empty list gives -1, which opening_site turns
  // into an empty name.
  if (index >= 0 && static_cast<std::size_t>(index) < count) return index;
  return count > 0 ? 0 : -1;
}

std::string opening_site(const ini_file& file) {
  const std::vector<std::string> names = site_names(file);
  const int at = opening_position(file, names.size());
  return at < 0 ? std::string() : names[static_cast<std::size_t>(at)];
}

void remember_site(ini_editor& editor, std::string_view site) {
  const std::vector<std::string> names = site_names(editor.file());
  const int wanted = site_position(names, site).value_or(names.empty() ? -1 : 0);
  // Compares the site that INDEX opens, not its text, so the file is left alone when the wanted
  // site would open anyway. A site not in the list counts as the first.
  if (opening_position(editor.file(), names.size()) == wanted) return;
  editor.set_value(site_schema::system_section, site_schema::index_key, std::to_string(wanted));
}

void rewrite_site_list(ini_editor& editor, const std::vector<std::string>& read_names,
                       const std::vector<listed_site>& sites, std::string_view selected) {
  // Runs before the first edit, so a refused name leaves the editor as it was.
  check_names(editor, sites);
  // Goes by the names the caller read, so a section that another program has added since is kept.
  // Removing before renaming frees the names of dropped sites for the sites that take them over.
  for (const std::string& name : read_names) {
    if (!is_listed(sites, name)) editor.remove_section(name);
  }
  check_origins(editor, sites);
  rename_sites(editor, sites);
  for (const listed_site& s : sites) {
    if (s.origin) set_values(editor, s);
  }
  order_sites(editor, sites);
  // Has to come last: the position is counted in the final order and looked up by the new name.
  remember_site(editor, selected);
}

}  // namespace tovalin
