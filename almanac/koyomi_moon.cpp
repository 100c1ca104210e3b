/*
 * Gathers a JST year's eclipses and its extreme full moons. Both searches share the same bounds,
 * from the start of 1 January to the start of the next, and all instants are put on the Japanese
 * clock.
 */
#include "almanac/koyomi_moon.h"

#include "almanac/japan_regions.h"
#include "eclipses/moon_distance.h"

namespace tovalin::almanac {

namespace {

const time_zone& japan() {
  static const time_zone zone(default_zone_name);
  return zone;
}

// The TT Julian date of 1 January's first instant, JST.
double year_start_tt(int year) {
  // Midnight JST is 15:00 UTC of the day before, so the year starts on 31 December in UTC.
  return moment_of(japan().day({year, 1, 1}).start).jd_tt();
}

apsis_event on_japan_clock(const eclipses::apsis& a) {
  return {japan().at(time::moment::from_jd_tt(a.jd_tt)), a.distance_km};
}

}  // namespace

koyomi_moon koyomi_moon_of(int year, const std::optional<eclipse_site>& site) {
  const double from = year_start_tt(year);
  const double to = year_start_tt(year + 1);
  std::optional<eclipses::site> where;
  if (site) where = eclipse_place(*site);
  koyomi_moon m;
  const auto every = [](const eclipses::any_eclipse&) { return true; };
  // The limit of 100 never cuts the list short, as a year has at most seven eclipses.
  for (const eclipses::any_eclipse& e : eclipses::next_eclipses(from, to, 100, true, true, every)) {
    m.eclipses.push_back(entry_of(e, japan(), where));
    m.eclipses.back().seen_in_japan = japan_regions_seeing(e);
  }
  m.site = site;
  const eclipses::full_moon_extremes x = eclipses::full_moon_distances(from, to);
  m.nearest_full_moon = on_japan_clock(x.nearest);
  m.farthest_full_moon = on_japan_clock(x.farthest);
  return m;
}

}  // namespace tovalin::almanac
