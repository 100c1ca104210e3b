#pragma once
// What a person should know about a sites file before trusting it: every
// site with its coordinates as the window reads them, and every line that
// does not mean what it seems to (a misspelt key, a value that is not a
// number or out of range, a repeated section, text in another encoding).

#include <optional>
#include <string>
#include <vector>

#include "sites/ini_file.h"

namespace tovalin {

// The optional time-zone key of a site: an IANA name such as Europe/London.
// The window ignores it (it keeps Japan time); the almanac uses it.
inline constexpr const char* zone_key = "TZ";

// A site as the window takes it.
struct site_entry {
  std::string name;
  number_reading latitude;   // IDO, within [-90, 90]
  number_reading longitude;  // KEIDO, within [-180, 180]
  std::string zone;          // TZ, empty when absent
  // The value the window uses: the number read, or the default when it is
  // missing or not a number (an out-of-range number is used as it is).
  double latitude_used() const;
  double longitude_used() const;
};

// The sites in the order the window lists them (SYSTEM left out).
std::vector<site_entry> list_sites(const ini_file& file);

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
