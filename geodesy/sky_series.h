#pragma once
// The sun and the moon over a span of days, each sampled as often as it
// needs and interpolated: the sun at 8 Chebyshev nodes a 16-day block (its
// monthly wobble about the Earth-moon barycentre and the fortnightly
// nutation resolved), the moon at 9 nodes a 2-day block, each within
// 0.02" of the direct evaluation (eclipses::bodies_at, tests/geodesy); the
// apparent sidereal time advanced at its mean rate from each moon block's
// centre, within 0.02 s of time. Blocks are built when first asked for: a
// year's search evaluates the precise ephemeris about 2,000 times instead
// of 4,700 for eclipses/'s two-day tracks, whose three sun nodes cost most.

#include <array>
#include <optional>

#include "eclipses/shadow.h"

namespace tovalin::geodesy {

// A body's values at n Chebyshev nodes over [centre - half_width, centre +
// half_width], TT Julian dates. At namespace scope rather than nested in
// sky_series: Clang 14 fails to generate code for the nested template.
template <int n>
struct series_block {
  double centre = 0;
  double half_width = 0;
  std::array<eclipses::vec3, n> nodes{};
  bool holds(double jd) const { return jd >= centre - half_width && jd <= centre + half_width; }
};

class sky_series {
 public:
  // The sun, the moon and the sidereal time at a TT Julian date, as
  // eclipses::bodies_at gives them.
  eclipses::sun_and_moon at(double jd_tt);

 private:
  static constexpr int sun_nodes = 8;
  static constexpr int moon_nodes = 9;

  const series_block<sun_nodes>& sun_block(double jd_tt);
  const series_block<moon_nodes>& moon_block(double jd_tt);

  std::optional<series_block<sun_nodes>> sun_;
  std::optional<series_block<moon_nodes>> moon_;
  double gast_centre_ = 0;  // at the moon block's centre, degrees
};

}  // namespace tovalin::geodesy
