/*
 * Derives the moon's apparent size, its perigees and apogees, and the nearest and farthest full
 * moons from one distance function. The apsides come from daily samples refined by a minimum
 * search, the full moons from the syzygy search.
 */
#include "eclipses/moon_distance.h"

#include <cmath>
#include <limits>

#include "eclipses/search.h"
#include "eclipses/shadow.h"
#include "precise/positions.h"

namespace tovalin::eclipses {

double moon_distance_km(double jd_tt) {
  const precise::frame_of_date frame(jd_tt, precise::nutation_model::iau2000b);
  return precise::moon_apparent(frame).distance_km;
}

double moon_diameter_deg(double jd_tt) {
  return 2 * std::asin(moon_radius_km / moon_distance_km(jd_tt)) / deg;
}

std::vector<apsis> apsides(double from, double to) {
  // Sampled daily: perigee and apogee are 13.8 days apart on average and
  // never under 12, so a sample's neighbours bracket each one alone.
  std::vector<apsis> found;
  double before = moon_distance_km(from - 1);
  double here = moon_distance_km(from);
  // Runs a day past the end, since an extremum just before it may have its lowest or highest
  // sample after it.
  for (double t = from; t < to + 1; t += 1) {
    const double after = moon_distance_km(t + 1);
    // One strict and one loose comparison count two equal samples once, at the second.
    const bool low = here <= before && here < after;
    const bool high = here >= before && here > after;
    if (low || high) {
      // An apogee is sought as the minimum of the negated distance.
      const double sign = low ? 1 : -1;
      const double at =
          least_instant([sign](double jd) { return sign * moon_distance_km(jd); }, t - 1, t + 1);
      if (at >= from && at < to) found.push_back({low, at, moon_distance_km(at)});
    }
    before = here;
    here = after;
  }
  return found;
}

full_moon_extremes full_moon_distances(double from, double to) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  full_moon_extremes x{{true, none, 0}, {false, none, 0}};
  for (const double fm : syzygies(180, from, to)) {
    const double d = moon_distance_km(fm);
    // NaN marks an empty slot, so the first full moon fills both; on a tie the earlier one stays.
    if (std::isnan(x.nearest.jd_tt) || d < x.nearest.distance_km) x.nearest = {true, fm, d};
    if (std::isnan(x.farthest.jd_tt) || d > x.farthest.distance_km) x.farthest = {false, fm, d};
  }
  return x;
}

}  // namespace tovalin::eclipses
