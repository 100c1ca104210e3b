#pragma once
// What a person should know about a sites file before trusting it: every
// line that does not mean what it seems to (a misspelt key, a value that is not a
// number or out of range, a repeated section, text in another encoding).

#include <string>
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
// list.
std::vector<site_issue> check_sites(const ini_file& file);

}  // namespace tovalin
