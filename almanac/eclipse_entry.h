#pragma once
// An eclipse as the almanac and the documents keep it: the eclipses floor's
// figures with every instant read on a zone's clock, and at a site its local
// circumstances. Computed here once; documents/ only render it.

#include <optional>
#include <string>
#include <vector>

#include "almanac/zone.h"
#include "eclipses/local.h"
#include "eclipses/seen.h"

namespace tovalin::almanac {

// One instant of an eclipse: "P1", "U1", "greatest", "C1", "max"... with
// the body's geometric altitude and azimuth (degrees) at the site, when
// there is a site.
struct eclipse_moment {
  std::string name;
  zoned_instant at;
  double altitude = 0;
  double azimuth = 0;
};

struct local_eclipse {
  bool visible = false;                 // the body above the horizon at some moment
  std::vector<eclipse_moment> moments;  // in time order, the ones that occur
  double magnitude = 0;
  std::optional<double> obscuration;  // solar only
  // Solar only: the covered part of the sun's diameter along the line of
  // centres at maximum, also in totality or annularity (eclipses/local.h);
  // and the seconds of totality or annularity where the eclipse is central
  // at the site.
  std::optional<double> diameter_fraction;
  std::optional<double> duration_s;
};

struct eclipse_entry {
  bool solar = true;
  std::string type;  // "total", "annular", "hybrid", "partial", "penumbral"
  zoned_instant greatest;
  // Solar: at greatest eclipse (see eclipses/solar.h). Lunar: umbral.
  double magnitude = 0;
  std::optional<double> penumbral_magnitude;  // lunar
  double gamma = 0;
  // Solar: the place of greatest eclipse, degrees north and east.
  double latitude = 0;
  double longitude = 0;
  // Solar: at greatest eclipse, the covered part of the sun's diameter
  // along the line of centres (eclipses/solar.h), and for an eclipse total
  // or annular there the seconds it lasts on the central line.
  std::optional<double> diameter_fraction;
  std::optional<double> central_duration_s;
  // Lunar: the geocentric contacts, P1 to P4 as they occur.
  std::vector<eclipse_moment> contacts;
  // At the site; none without a site or, for a solar eclipse, when the
  // site sees none of it.
  std::optional<local_eclipse> local;
  // Where asked (the koyomi): the regions of Japan that see some of it,
  // 北海道, 本州, 四国, 九州, 沖縄 in that order, empty when none does
  // (japan_regions.h).
  std::optional<std::vector<std::string>> seen_in_japan;
};

// The eclipses whose greatest eclipse lies in [from, to) (TT Julian
// dates), solar and lunar as asked, in time order; at the site when one is
// given.
std::vector<eclipse_entry> eclipse_entries(double from_jd_tt, double to_jd_tt, bool solar,
                                           bool lunar, const time_zone& zone,
                                           const std::optional<eclipses::site>& where);

// One eclipse as an entry, at the site when one is given.
eclipse_entry entry_of(const eclipses::any_eclipse& e, const time_zone& zone,
                       const std::optional<eclipses::site>& where);

// What a reader asks first of an eclipse at a site: when it begins, is
// greatest and ends there, and how much is eclipsed. Solar: C1, maximum,
// C4 and the local magnitude. Lunar: the umbral contacts U1, greatest, U4
// and the umbral magnitude, or for a penumbral eclipse P1, greatest, P4 and
// the penumbral magnitude. The moments point into the entry; null when
// the entry has no local circumstances.
struct eclipse_outline {
  const eclipse_moment* start = nullptr;
  const eclipse_moment* maximum = nullptr;
  const eclipse_moment* end = nullptr;
  double magnitude = 0;
  bool visible = false;
};
eclipse_outline outline_of(const eclipse_entry& e);

}  // namespace tovalin::almanac
