#pragma once
// What a person should know about a sites file before trusting it: every
// line that does not mean what it seems to (a misspelt key, a value that is not a
// number or out of range, a repeated section, text in another encoding).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sites/ini_file.h"
#include "sites/site_entry.h"

namespace tovalin {

struct site_issue {
  int line = 0;  // 1-based; 0 for the file or a site as a whole
  std::string text;
};

// Every problem of the file: that it cannot be read, or else line by line,
// then site by site, then the remembered INDEX: bytes that are not text of the file's encoding or
// that look like another encoding; a damaged header; a key outside any section; a section repeated
// (never read); an unknown key, with the nearest known one when it is close; a site without IDO or
// KEIDO; a value that is not a number or is out of range; an INDEX that is not a position in the
// list. Names: one holding a control character (is_control_character), one a reader would take
// for an earlier one or for SYSTEM (same_site_name: "東京" and "東京　", "ＳＹＳＴＥＭ"). Zones: a
// TZ that zone_problem, when given, finds fault with (its words follow "TZ of [NAME]: ").
using zone_check = std::function<std::string(std::string_view zone)>;
std::vector<site_issue> check_sites(const ini_file& file, const zone_check& zone_problem = {});

}  // namespace tovalin
