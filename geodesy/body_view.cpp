/*
 * Turns a geocentric position of the sun or moon into what one observer sees, by subtracting the
 * observer's own vector and deriving direction, refraction and apparent size from the difference.
 * The air is worked out once per observer and reused for each place.
 */
#include "geodesy/body_view.h"

#include <algorithm>
#include <cmath>

namespace tovalin::geodesy {

observer::observer(const point& p)
    : where(p), site{p.latitude, p.longitude, p.height_m}, about(standard_air(p.height_m)) {}

body_place place_of(body b, const eclipses::sun_and_moon& sky, const observer& o) {
  const eclipses::vec3 here = eclipses::site_vector(o.site, sky.gast_deg);
  const eclipses::vec3& geocentric = b == body::sun ? sky.sun_km : sky.moon_km;
  const eclipses::vec3 seen = eclipses::minus(geocentric, here);
  const eclipses::horizontal h = eclipses::horizontal_of(seen, o.site, sky.gast_deg);
  body_place p;
  p.azimuth = h.azimuth;
  p.geometric_altitude = h.altitude;
  p.altitude = h.altitude + astronomical_refraction(h.altitude, o.about);
  p.distance_km = eclipses::norm(seen);
  const double radius = b == body::sun ? eclipses::sun_radius_km : eclipses::moon_radius_km;
  p.semidiameter = std::asin(radius / p.distance_km) / eclipses::deg;
  if (b == body::moon) {
    // The phase angle at the moon between the sun and the observer.
    const eclipses::vec3 to_sun = eclipses::minus(sky.sun_km, sky.moon_km);
    // seen points from the observer to the moon, hence the minus sign. A cosine of 1 gives a lit
    // fraction of 1, 0 gives one half and -1 gives 0.
    const double cos_phase =
        -eclipses::dot(to_sun, seen) / (eclipses::norm(to_sun) * p.distance_km);
    p.illuminated = std::clamp((1 + cos_phase) / 2, 0.0, 1.0);
  }
  return p;
}

}  // namespace tovalin::geodesy
