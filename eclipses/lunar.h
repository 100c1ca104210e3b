#pragma once
// Lunar eclipses: around each full moon, the moon's angular distance from
// the axis of the Earth's shadow (the antisolar direction) seen from the
// Earth's centre, against the shadow's radii by Danjon's rule, as NASA's
// Five Millennium Canon takes them:
//
//   umbra     1.01 pi - s + p      penumbra  1.01 pi + s + p
//
// pi is the moon's equatorial horizontal parallax, s the sun's semidiameter
// and p its parallax; the factor 1.01 is the atmosphere's enlargement of the
// Earth's radius by 1/85 times 0.99834, the radius at latitude 45 degrees
// over the equatorial one. Chauvenet's rule (all radii times 1.02, the
// national almanacs') gives umbral magnitudes about 0.005 larger. The
// moon's radius is k = 0.2725076 Earth radii.

#include <limits>
#include <vector>

#include "eclipses/shadow.h"

namespace tovalin::eclipses {

enum class lunar_type { penumbral, partial, total };

// "penumbral", "partial", "total".
const char* lunar_type_name(lunar_type t);

inline constexpr double no_contact = std::numeric_limits<double>::quiet_NaN();

struct lunar_eclipse {
  lunar_type type;
  // TT Julian dates; NaN for the contacts an eclipse of its type lacks
  // (U1 and U4 of a penumbral eclipse, U2 and U3 of a partial one).
  double p1, u1, u2, greatest, u3, u4, p4;
  // The fraction of the moon's diameter within the umbra and the penumbra
  // at greatest eclipse; the umbral one negative for a penumbral eclipse.
  double umbral_magnitude;
  double penumbral_magnitude;
  // The moon's least distance from the shadow's axis in equatorial Earth
  // radii at the moon's distance, positive when it passes north.
  double gamma;
};

// The moon against the Earth's shadow at one instant, seen from the
// Earth's centre: radians, by the rule above.
struct shadow_view {
  double distance;  // the moon's centre from the shadow's axis
  double moon;      // the moon's semidiameter (k = 0.2725076)
  double umbra;     // the shadow's radii at the moon
  double penumbra;
};
shadow_view shadow_at(const sun_and_moon& b);

// Every lunar eclipse whose greatest eclipse lies in [from, to) (TT Julian
// dates), in order.
std::vector<lunar_eclipse> lunar_eclipses(double from_jd_tt, double to_jd_tt);

// The eclipse, if any, whose greatest eclipse lies within 0.6 days of
// jd_tt (a TT Julian date within 0.6 days of a full moon). Returns false
// when the moon misses the penumbra.
bool lunar_eclipse_near(double jd_tt, lunar_eclipse& out);

}  // namespace tovalin::eclipses
