#pragma once
// The list of sites as the window shows it, and edits of that list inside one
// write of the sites file: the remembered site (INDEX) kept on the same site
// when positions move, and a whole edited list written with the fewest
// changes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sites/ini_file.h"

namespace tovalin {

// The window's list: every section but the first SYSTEM, in file order.
std::vector<std::string> site_names(const ini_file& file);

// The position of the site named name (trimmed, ASCII case folded) in names,
// or nullopt.
std::optional<int> site_position(const std::vector<std::string>& names, std::string_view name);

// The position the window opens on for a list of count sites: INDEX when it
// is one of the list's positions, else the first site; -1 for an empty list.
int opening_position(const ini_file& file, std::size_t count);

// The name of the site the window opens on; empty when there are none.
std::string opening_site(const ini_file& file);

// After the list was edited: makes the window open on the site named site,
// or, when the list does not hold it, on its fallback, the first site. INDEX
// is written only when the window would otherwise open elsewhere.
void remember_site(ini_editor& editor, std::string_view site);

// One site of an edited list.
struct listed_site {
  std::optional<std::string> origin;  // the section it was read from; nullopt for a new site
  std::string name;
  // The values to write, as the file should hold them; nullopt leaves the
  // file's value (or its absence) as it is. An empty zone removes TZ. A new
  // site gets every value given, an empty zone left out.
  std::optional<std::string> latitude;   // IDO
  std::optional<std::string> longitude;  // KEIDO
  std::optional<std::string> zone;       // TZ
  // HYOUKOU; as the zone, an empty text removes it.
  std::optional<std::string> elevation = std::nullopt;
};

// Turns the file's list of sites, read earlier as read_names, into sites, in
// that order, with the fewest changes: untouched sites keep their lines byte
// for byte; a site not among the origins is removed; renamed ones keep their
// lines; values are set in place; the longest run of sites already in order
// stays and the others move, as their lines are; new ones are added before
// their right neighbour (the last before whatever followed the last site,
// SYSTEM usually). Sites another program added meanwhile stay where they
// are. Then the window is made to open on the site named selected (see
// remember_site). Refuses (sites_error, invalid_edit or bad_name) a name
// given twice, SYSTEM, and an origin the file no longer holds; and, for a
// new or renamed site, a name with a fault of site_name_problem or one a
// reader would take for another site's (same_site_name). Names are written
// as given: stored_site_name is the caller's.
void rewrite_site_list(ini_editor& editor, const std::vector<std::string>& read_names,
                       const std::vector<listed_site>& sites, std::string_view selected);

}  // namespace tovalin
