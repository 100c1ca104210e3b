#pragma once
// The sun and the moon on a summit over a span of local dates, computed
// once (geodesy/) with every instant read on the zone's clock: what the
// alignment listings, calendars and pages render
// (documents/align_writers.h).

#include <string>
#include <vector>

#include "almanac/zone.h"
#include "ephemeris/datetime.h"
#include "geodesy/alignments.h"

namespace tovalin::almanac {

// The observer: degrees north and east, metres above the sea (the eye's).
struct alignment_site {
  std::string name;  // empty for --lat/--lon
  double latitude = 0;
  double longitude = 0;
  double elevation_m = 0;
};

// The summit: one of GSI's (places/summits.h) or a point given by its
// coordinates.
struct alignment_target {
  std::string name;  // 富士山<剣ヶ峯>; empty for --target-lat/--target-lon
  double latitude = 0;
  double longitude = 0;
  double height_m = 0;
  bool from_gsi_list = false;  // its credit, 出典：国土地理院, goes with it
};

struct alignment_request {
  alignment_site site;
  alignment_target target;
  time_zone zone{default_zone_name};
  civil_date from{};  // the zone's local dates, from <= date < to
  civil_date to{};
  bool sun = true;
  bool moon = true;
  double refraction_k = geodesy::default_refraction_coefficient;
};

struct alignment_span {
  alignment_request request;
  geodesy::alignment_search search;  // view, alignments and near misses, closest crossings
};

alignment_span alignments_in(const alignment_request& request);

// The body's way across the summit around one of the span's crossings:
// its place at the crossing and at each whole minute of the zone's clock
// within span_s seconds of it, as the site sees it (the picture of an
// alignment).
struct track_point {
  double seconds = 0;  // from the crossing
  zoned_instant at;
  geodesy::body_place place;
};

struct alignment_track {
  std::vector<track_point> points;  // in time order, the crossing's seconds == 0
  double sun_altitude = 0;          // the sun's geometric altitude at the crossing, degrees
  geodesy::body_place sun;          // the sun at the crossing, as the site sees it
};

alignment_track track_of(const alignment_span& span, const geodesy::alignment& a,
                         double span_s = 600);

// A moon near enough to full for パール富士: at least 95% lit (within about
// two days of full moon).
bool is_pearl(const geodesy::alignment& a);

// The moon's phase among eight, from its elongation: 0 new moon, 1 waxing
// crescent, 2 first quarter, 3 waxing gibbous, 4 full moon, 5 waning
// gibbous, 6 last quarter, 7 waning crescent (each 45 degrees wide, centred
// on 0, 45, ... 315).
int phase_octant(double elongation);

}  // namespace tovalin::almanac
