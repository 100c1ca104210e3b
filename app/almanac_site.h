#pragma once
// A site of the sites file as the almanac computes for it, for the almanac
// window and the command-line tool alike.

#include <string>

#include "almanac/day.h"
#include "sites/site_entry.h"

namespace tovalin {

// A site the almanac computes for: the section's name, the latitude and
// longitude the main window uses (its defaults for a missing or malformed
// number), the zone its TZ= key names (empty when it has none) and its
// HYOUKOU height, metres (0 when it has none).
struct almanac_site {
  almanac::site where;
  std::string zone_key;
  double elevation_m = 0;
};

// The one conversion from a site as the sites file holds it.
inline almanac_site almanac_site_of(const site_entry& entry) {
  return {{entry.name, entry.latitude_used(), entry.longitude_used()},
          entry.zone,
          entry.elevation_used()};
}

}  // namespace tovalin
