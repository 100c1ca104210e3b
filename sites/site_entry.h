#pragma once
// A site as the window takes it from the sites file: its name, its
// latitude and longitude with what is wrong with each, and its time zone.
// The one reading of a site, for the window, the almanac, the tool and the
// sites check alike.

#include <string>
#include <string_view>
#include <vector>

#include "sites/ini_file.h"

namespace tovalin {

// The optional time-zone key of a site: an IANA name such as Europe/London.
// The window ignores it (it keeps Japan time); the almanac uses it.
inline constexpr const char* zone_key = "TZ";

struct site_entry {
  std::string name;
  number_reading latitude;   // IDO, within [-90, 90]
  number_reading longitude;  // KEIDO, within [-180, 180]
  std::string zone;          // TZ, empty when absent
  number_reading elevation;  // HYOUKOU, metres within [-500, 9000]; usually missing
  // The value the window uses, degrees: the number read, or the default when
  // it is missing or not a number (an out-of-range number is used as it is).
  double latitude_used() const;
  double longitude_used() const;
  // Metres: the number read, or 0 when it is missing or not a number.
  double elevation_used() const;
};

// The site named name (ASCII case folded); a name the file does not hold
// reads as a site without values, at the defaults.
site_entry read_site(const ini_file& file, std::string_view name);

// The sites in the order the window lists them (SYSTEM left out).
std::vector<site_entry> list_sites(const ini_file& file);

}  // namespace tovalin
