/*
 * Passes an alignment request to the geodesy search and samples a body's path around one crossing
 * found by it. The track's times are offsets in seconds from the crossing, added to both the TT
 * date and the zone's clock.
 */
#include "almanac/summit_alignments.h"

#include <algorithm>
#include <cmath>

#include "eclipses/shadow.h"
#include "time/instant.h"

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

alignment_track track_of(const alignment_span& span, const geodesy::alignment& a, double span_s) {
  const alignment_site& s = span.request.site;
  const geodesy::observer o(geodesy::point{s.latitude, s.longitude, s.elevation_m});
  // Seconds from the last whole minute of the local clock to the crossing.
  const long long local_ms = std::llround(a.at.local * 86400000.0);
  // The remainder is taken twice because % keeps the sign: -15000 ms gives 45000, so 45 s past the
  // minute.
  const double past_minute = static_cast<double>(((local_ms % 60000) + 60000) % 60000) / 1000;
  std::vector<double> offsets{0};
  // A crossing 20 s past the minute gives -20, 40, 100 and so on here, and -80, -140 below. Zero
  // is skipped because the crossing is already in the list.
  for (double t = -past_minute; t <= span_s; t += 60)
    if (t != 0) offsets.push_back(t);
  for (double t = -past_minute - 60; t >= -span_s; t -= 60) offsets.push_back(t);
  std::sort(offsets.begin(), offsets.end());
  alignment_track track;
  for (const double t : offsets) {
    const eclipses::sun_and_moon sky = eclipses::bodies_at(a.jd_tt + t / 86400.0);
    track.points.push_back(
        {t, span.request.zone.at(a.at.clock + t / 86400.0), geodesy::place_of(a.which, sky, o)});
    // The exact comparison holds because 0 was stored as such, not computed.
    if (t == 0) {
      track.sun = geodesy::place_of(geodesy::body::sun, sky, o);
      track.sun_altitude = track.sun.geometric_altitude;
    }
  }
  return track;
}

bool is_pearl(const geodesy::alignment& a) {
  return a.which == geodesy::body::moon && a.place.illuminated >= 0.95;
}

// Adding 22.5 centres each octant on its phase: 350 degrees becomes 12.5, octant 0, and 100
// becomes 122.5, octant 2. The inner fmod plus 360 also brings negative angles into range.
int phase_octant(double elongation) {
  const double e = std::fmod(std::fmod(elongation, 360.0) + 360.0 + 22.5, 360.0);
  return static_cast<int>(e / 45) % 8;
}

}  // namespace tovalin::almanac
