#pragma once
// A body whose ecliptic position is fixed, for geometry tests, and the
// ecliptic position that puts it at a wanted declination and hour angle.

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/astro.h"
#include "ephemeris/time_argument.h"
#include "sky/coordinates.h"

namespace tovalin::testing {

class fixed_body : public astro {
 public:
  fixed_body(TDateTime t, ecliptic_pos pos) : astro(t), pos_(pos) {}
  ecliptic_pos ecliptic() const override { return pos_; }
  double horizon_altitude() const override { return 0; }
  double twilight_altitude() const override { return 0; }
  double distance() const override { return 1; }
  double parallax() const override { return 0; }

 private:
  ecliptic_pos pos_;
};

// Ecliptic position of the equatorial position {delta, alpha} (degrees) for
// the obliquity of t; the inverse of `equatorial`, with the same deg2rad.
inline ecliptic_pos ecliptic_of(TDateTime t, double delta, double alpha) {
  const double d = delta * deg2rad;
  const double a = alpha * deg2rad;
  const double e = obliquity(t) * deg2rad;
  const double beta =
      std::asin(std::sin(d) * std::cos(e) - std::cos(d) * std::sin(e) * std::sin(a)) / deg2rad;
  const double lambda =
      std::atan2(std::sin(a) * std::cos(e) + std::tan(d) * std::sin(e), std::cos(a)) / deg2rad;
  return {beta, normalize360(lambda)};
}

// A body at declination delta and hour angle H (degrees) for a site at t.
inline fixed_body body_at(TDateTime t, double delta, double H, double longitude) {
  const double alpha = normalize180(sidereal_time(t, 0, longitude) - H);
  return fixed_body(t, ecliptic_of(t, delta, alpha));
}

}  // namespace tovalin::testing
