#include "almanac/summit_alignments.h"

#include <cmath>

namespace tovalin::almanac {

alignment_span alignments_in(const alignment_request& r) {
  geodesy::alignment_request g;
  g.observer = {r.site.latitude, r.site.longitude, r.site.elevation_m};
  g.summit = {r.target.latitude, r.target.longitude, r.target.height_m};
  g.refraction_k = r.refraction_k;
  g.sun = r.sun;
  g.moon = r.moon;
  g.zone = r.zone;
  g.from = r.from;
  g.to = r.to;
  return {r, geodesy::search_alignments(g)};
}

bool is_pearl(const geodesy::alignment& a) {
  return a.which == geodesy::body::moon && a.place.illuminated >= 0.95;
}

int phase_octant(double elongation) {
  const double e = std::fmod(std::fmod(elongation, 360.0) + 360.0 + 22.5, 360.0);
  return static_cast<int>(e / 45) % 8;
}

}  // namespace tovalin::almanac
