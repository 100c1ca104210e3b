#pragma once
// The eclipses of a span of local dates, computed once (eclipses/) with every
// instant read on the zone's clock: what the eclipse listings, calendars and
// pictures render (documents/eclipse_writers.h).

#include <optional>
#include <string>
#include <vector>

#include "almanac/eclipse_entry.h"
#include "almanac/zone.h"
#include "ephemeris/datetime.h"

namespace tovalin::almanac {

// A site of local circumstances: degrees north and east, metres above the
// sea.
struct eclipse_site {
  std::string name;  // empty for --lat/--lon
  double latitude = 0;
  double longitude = 0;
  double elevation_m = 0;
};

struct eclipse_request {
  std::optional<eclipse_site> site;
  time_zone zone{default_zone_name};
  civil_date from{};  // the zone's local dates, from <= date < to
  civil_date to{};
  bool solar = true;
  bool lunar = true;
  // Instead of the dates [from, to): the first `next` eclipses from `from`
  // on, searched as far as the model's last date; `to` becomes the day
  // after the last one found.
  std::optional<int> next;
  bool seen_only = false;  // only the eclipses the site sees (needs a site)
  bool penumbral = true;   // penumbral lunar eclipses listed
};

struct eclipse_span {
  eclipse_request request;
  std::vector<eclipse_entry> eclipses;  // in time order
};

// Whether an entry answers the request's filters: seen from the site when
// it asks for those only, penumbral when it lists them.
bool wanted(const eclipse_request& request, const eclipse_entry& e);

// The eclipses whose greatest eclipse falls in the request's local dates,
// or the next ones it asks for, with the site's local circumstances when it
// names one.
eclipse_span eclipses_in(const eclipse_request& request);

// The site's place for eclipses/: its coordinates and height.
eclipses::site eclipse_place(const eclipse_site& site);

}  // namespace tovalin::almanac
