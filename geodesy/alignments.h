#pragma once
// When the sun or the moon stands on a summit (ダイヤモンド富士, パール富士):
// the instants at which the body's centre crosses the summit's apparent
// elevation, with the body's azimuth then. The body is on the summit when
// its centre passes within one semidiameter of the summit's azimuth; the
// crossings of the neighbouring days that come within a few diameters are
// kept as near misses, to show how close the days before and after come.
//
// Each local day of the zone is searched by sky/'s crossing search
// (sky/crossing.h: half-hourly samples, a bracket halved to one second) on
// the body's apparent altitude minus the summit's; a bracket whose azimuth
// lies far from the summit's is not refined. One crossing a day in each
// direction: the first, as every event of a day in sky/.
//
// The offset is measured on the sky at the body's altitude (the azimuth
// difference times the cosine of the altitude), positive when the body's
// centre is right of the summit as seen (a larger azimuth).

#include <optional>
#include <vector>

#include "ephemeris/datetime.h"
#include "geodesy/body_view.h"
#include "geodesy/summit_view.h"
#include "time/zone.h"

namespace tovalin::geodesy {

// rise: the centre comes up through the summit's elevation (appears from
// behind it); set: it goes down behind it; pass: it slides along it, its
// path less than 20 degrees from the horizontal (near its culmination, or
// at high latitudes).
enum class crossing_kind { rise, set, pass };

struct alignment_request {
  point observer;
  point summit;
  double refraction_k = default_refraction_coefficient;  // [0, 1)
  bool sun = true;
  bool moon = true;
  time::time_zone zone{time::default_zone_name};
  civil_date from{};  // local dates of the zone, from <= date < to
  civil_date to{};
  // Crossings within this many of the body's diameters are kept (near
  // misses beyond one semidiameter).
  double near_diameters = 2;
};

struct alignment {
  body which = body::sun;
  crossing_kind kind = crossing_kind::set;
  time::zoned_instant at;
  double jd_tt = 0;
  body_place place;
  double offset_arcmin = 0;     // positive: the centre right of the summit
  double offset_diameters = 0;  // the same in the body's apparent diameters
  bool aligned = false;         // within one semidiameter
  // The moon's apparent ecliptic longitude minus the sun's, degrees [0,
  // 360): 180 at full moon. 0 for the sun.
  double elongation = 0;
};

// The crossing whose azimuth came nearest the summit's, as the samples
// estimate it (to about a tenth of a degree), whether kept or not: what a
// notice says when a body never reaches the summit.
struct closest_crossing {
  bool any = false;
  civil_date date{};
  double offset_deg = 0;  // signed as offset_arcmin
};

struct alignment_search {
  summit_view view;
  std::vector<alignment> found;  // aligned and near misses, in time order
  closest_crossing closest_sun;
  closest_crossing closest_moon;
};

alignment_search search_alignments(const alignment_request& r);

}  // namespace tovalin::geodesy
