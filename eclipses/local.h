#pragma once
// Eclipses seen from one site: the sun's and the moon's topocentric places
// (the site's vector subtracted from the geocentric ones), the contacts as
// the instants at which the discs' separation reaches the sum or the
// difference of their semidiameters, altitudes geometric (no refraction).

#include "eclipses/lunar.h"
#include "eclipses/shadow.h"
#include "eclipses/solar.h"

namespace tovalin::eclipses {

// One instant of a local eclipse: TT Julian date (NaN when the contact does
// not occur at the site) and the body's geometric altitude and azimuth.
struct local_contact {
  double jd_tt = no_contact;
  horizontal place{0, 0};
  bool occurs() const { return jd_tt == jd_tt; }
};

struct local_solar {
  bool eclipsed;  // the moon covers part of the sun somewhere in time
  bool visible;   // ...with the sun's centre above the horizon at a contact
                  // or at maximum
  // c2 and c3 only where the eclipse is total or annular at the site.
  local_contact c1, c2, maximum, c3, c4;
  // At maximum: the fraction of the sun's diameter covered, or where the
  // eclipse is total or annular the moon's apparent diameter over the sun's.
  double magnitude;
  double obscuration;  // the fraction of the sun's disc covered, [0, 1]
  // At maximum, the part of the sun's diameter along the line of centres
  // that the moon covers, (r_sun + r_moon - separation) / (2 r_sun), also
  // while the eclipse is total or annular (above 1 in totality): the
  // magnitude the national observatory of Japan tabulates (食分).
  double diameter_fraction;
  // Seconds from C2 to C3 (totality or annularity), NaN where the eclipse
  // is partial at the site.
  double duration_s = no_contact;
};

// The eclipse's circumstances at the site, searched within 0.3 days of
// greatest eclipse.
local_solar local_circumstances(const solar_eclipse& e, const site& s);

// Seconds of totality or annularity at the place of greatest eclipse (on
// the central line where the axis meets the Earth); NaN for an eclipse
// that is partial there.
double central_duration_s(const solar_eclipse& e);

struct local_lunar {
  bool visible;  // the moon above the horizon at some contact
  // The geocentric contacts with the moon's topocentric altitude at each;
  // absent where the eclipse's type lacks them.
  local_contact p1, u1, u2, greatest, u3, u4, p4;
};

local_lunar local_circumstances(const lunar_eclipse& e, const site& s);

}  // namespace tovalin::eclipses
