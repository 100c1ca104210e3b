#pragma once
// The moon's geocentric distance (centre to centre, precise/positions.h:
// ERFA's Moon98, within 20 km of PyEphem's) and what follows from it.

#include <vector>

namespace tovalin::eclipses {

// Kilometres, about 356 000 to 407 000.
double moon_distance_km(double jd_tt);

// The moon's apparent diameter from the Earth's centre, degrees (about
// 0.49 to 0.56), for the radius in shadow.h.
double moon_diameter_deg(double jd_tt);

struct apsis {
  bool perigee;  // else apogee
  double jd_tt;
  double distance_km;
};

// The perigees and apogees (the distance's least and greatest values) with
// from <= jd_tt < to, in order; each to about a second of time.
std::vector<apsis> apsides(double from_jd_tt, double to_jd_tt);

// The full moons (elongation 180) with from <= jd_tt < to at the least and
// the greatest distance; jd_tt NaN when the interval holds none.
struct full_moon_extremes {
  apsis nearest;
  apsis farthest;
};
full_moon_extremes full_moon_distances(double from_jd_tt, double to_jd_tt);

}  // namespace tovalin::eclipses
