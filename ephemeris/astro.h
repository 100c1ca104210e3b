#pragma once
// A body of the sky at one local date-time. Positions are geocentric,
// referred to the ecliptic and equinox of date.

#include "ephemeris/datetime.h"

namespace tovalin {

struct ecliptic_pos {
  double beta;    // ecliptic latitude, degrees; not reduced, may be negative
  double lambda;  // ecliptic longitude, degrees, [0, 360)
};

// Holds one date-time and nothing else; every operation recomputes from it.
// The five operations keep this slot order; the destructor is declared after
// them so that it does not take the first slots.
class astro {
 public:
  explicit astro(TDateTime t) : datetime_(t) {}

  void set_datetime(TDateTime t) { datetime_ = t; }
  TDateTime get_datetime() const { return datetime_; }

  virtual ecliptic_pos ecliptic() const = 0;
  // Altitude of the centre, degrees, at which the body rises or sets.
  virtual double horizon_altitude() const = 0;
  // Altitude of the centre, degrees, at which twilight begins or ends.
  virtual double twilight_altitude() const = 0;
  // Distance in astronomical units (the moon has no model: always 0).
  virtual double distance() const = 0;
  // Horizontal parallax, degrees.
  virtual double parallax() const = 0;

  virtual ~astro() = default;

 protected:
  astro(const astro&) = default;
  astro& operator=(const astro&) = default;

 private:
  TDateTime datetime_;
};

// Refraction at the horizon, degrees: the body's centre or limb is seen this
// much higher than it stands.
constexpr double refraction_at_horizon = 0.585556;
// Altitude of the centre at which twilight begins or ends, before parallax.
constexpr double twilight_depression = -7.361;
// The usual twilights: altitudes of the sun's centre as seen from the site,
// degrees, without refraction, at which civil, nautical and astronomical
// twilight begin and end.
constexpr double civil_depression = -6;
constexpr double nautical_depression = -12;
constexpr double astronomical_depression = -18;

// An operation of a body that gives a target altitude in degrees.
using target_altitude = double (astro::*)() const;

}  // namespace tovalin
