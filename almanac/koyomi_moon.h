#pragma once
// The moon's part of the year's summary, computed once (eclipses/): the JST
// year's eclipses as the national almanac's 暦要項 lists them and its
// nearest and farthest full moon. The koyomi writers render it
// (documents/koyomi_moon.h).

#include <optional>
#include <vector>

#include "almanac/day.h"
#include "almanac/eclipse_span.h"

namespace tovalin::almanac {

struct koyomi_moon {
  // Greatest eclipse in the JST year, in order, each with the regions of
  // Japan that see it (seen_in_japan).
  std::vector<eclipse_entry> eclipses;
  std::optional<eclipse_site> site;
  // The full moons of the JST year at the least and the greatest
  // geocentric distance (km).
  apsis_event nearest_full_moon;
  apsis_event farthest_full_moon;
};

// The JST year's eclipses (with the site's local circumstances when one is
// given) and full moons.
koyomi_moon koyomi_moon_of(int year, const std::optional<eclipse_site>& site);

}  // namespace tovalin::almanac
