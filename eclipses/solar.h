#pragma once
// Solar eclipses seen from the whole Earth, found without Besselian
// elements: around each new moon, the shadow's axis (the line from the sun's
// centre through the moon's) is followed as a vector, and greatest eclipse
// is the instant it passes nearest the Earth's centre.
//
// The Earth's flattening is taken in by stretching the frame of date along
// the polar axis by 1/(1 - f), which turns the ellipsoid into a sphere of the
// equatorial radius; the shadow cones are measured in the true frame. An
// eclipse whose axis misses the Earth is judged at the point of the limb
// nearest the axis, its distance from the axis measured in the true frame.
// Radii as in shadow.h.

#include <vector>

namespace tovalin::eclipses {

enum class solar_type { partial, annular, total, hybrid };

// "partial", "annular", "total", "hybrid".
const char* solar_type_name(solar_type t);

struct solar_eclipse {
  solar_type type;
  double greatest_tt;  // TT Julian date of greatest eclipse
  // The place of greatest eclipse: where the axis meets the surface, or for
  // an eclipse whose axis misses the Earth the point nearest the axis.
  // Geodetic degrees, longitude east positive in (-180, 180].
  double latitude;
  double longitude;
  // Central eclipses: the moon's apparent diameter over the sun's at that
  // place. Others: the fraction of the sun's diameter covered there, (0, 1).
  double magnitude;
  // At that place and instant, the part of the sun's diameter along the
  // line of centres that the moon covers, also in totality or annularity
  // (local.h); for an eclipse whose axis misses the Earth, the magnitude.
  double diameter_fraction;
  // The axis's least distance from the Earth's centre in equatorial radii,
  // positive when it passes north of the centre; [-1.6, 1.6].
  double gamma;
  bool central;  // the axis meets the Earth
};

// Every solar eclipse whose greatest eclipse lies in [from, to) (TT Julian
// dates), in order.
std::vector<solar_eclipse> solar_eclipses(double from_jd_tt, double to_jd_tt);

// The eclipse, if any, whose greatest eclipse lies within 0.8 days of
// jd_tt (a TT Julian date within 0.6 days of a new moon). Returns false
// when the penumbra misses the Earth.
bool solar_eclipse_near(double jd_tt, solar_eclipse& out);

}  // namespace tovalin::eclipses
