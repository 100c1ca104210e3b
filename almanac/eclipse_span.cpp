#include "almanac/eclipse_span.h"

namespace tovalin::almanac {

namespace {

// The TT Julian date of a local date's first instant.
double start_tt(const time_zone& zone, civil_date date) {
  return moment_of(zone.day(date).start).jd_tt();
}

}  // namespace

eclipses::site eclipse_place(const eclipse_site& site) {
  return {site.latitude, site.longitude, site.elevation_m};
}

eclipse_span eclipses_in(const eclipse_request& r) {
  std::optional<eclipses::site> where;
  if (r.site) where = eclipse_place(*r.site);
  return {r, eclipse_entries(start_tt(r.zone, r.from), start_tt(r.zone, r.to), r.solar, r.lunar,
                             r.zone, where)};
}

}  // namespace tovalin::almanac
