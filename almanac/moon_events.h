#pragma once
// The moon's perigees, apogees and eclipses for the days of one site:
// searched once for a span on the precise ephemeris (eclipses/), then
// handed to each day whose local day holds them.

#include <vector>

#include "almanac/day.h"
#include "eclipses/moon_distance.h"

namespace tovalin::almanac {

class moon_events {
 public:
  explicit moon_events(const site& where);

  // Searches [from, to) (TT Julian dates) ahead of the days that lie in it.
  void cover(double from_jd_tt, double to_jd_tt, const day_request& request, const time_zone& zone);

  // Fills the day's moon_distance, perigee, apogee and eclipse as the
  // request asks; searches the day alone when no span covers it.
  void fill(day_record& r, const day_request& request, const time_zone& zone);

 private:
  eclipses::site site_;
  double from_ = 0;  // the span searched, TT Julian dates
  double to_ = 0;
  std::vector<eclipses::apsis> apsides_;
  std::vector<eclipse_entry> eclipses_;
};

}  // namespace tovalin::almanac
