#pragma once

#include "ephemeris/astro.h"

namespace tovalin {

class sun final : public astro {
 public:
  explicit sun(TDateTime t) : astro(t) {}

  ecliptic_pos ecliptic() const override;
  // Upper limb, lifted by refraction, on the horizon: about -0.85 degrees.
  double horizon_altitude() const override;
  double twilight_altitude() const override;
  // Astronomical units, about 0.98 to 1.02.
  double distance() const override;
  double parallax() const override;
};

}  // namespace tovalin
