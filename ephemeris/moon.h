#pragma once

#include "ephemeris/astro.h"

namespace tovalin {

class moon final : public astro {
 public:
  explicit moon(TDateTime t) : astro(t) {}

  ecliptic_pos ecliptic() const override;
  // Centre, lifted by refraction, on the horizon: positive, since the
  // parallax of about 0.9 to 1.0 degrees outweighs the refraction.
  double horizon_altitude() const override;
  double twilight_altitude() const override;
  double distance() const override;  // always 0
  double parallax() const override;
};

}  // namespace tovalin
