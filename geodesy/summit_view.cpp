/*
 * Takes a summit's direction and distance from the geodesic and its elevation from the straight
 * line in the observer's local frame, then adds refraction and compares the distance with the two
 * horizons.
 */
#include "geodesy/summit_view.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/LocalCartesian.hpp>
#include <cmath>

#include "geodesy/atmosphere.h"

namespace tovalin::geodesy {

summit_view view_of(const point& observer, const point& summit, double k) {
  const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
  double distance_m = 0, azimuth = 0, back_azimuth = 0;
  wgs84.Inverse(observer.latitude, observer.longitude, summit.latitude, summit.longitude,
                distance_m, azimuth, back_azimuth);
  summit_view v;
  v.azimuth = azimuth < 0 ? azimuth + 360 : azimuth;
  // A tiny negative azimuth plus 360 can round to exactly 360, which has to become 0.
  if (v.azimuth >= 360) v.azimuth -= 360;
  v.distance_km = distance_m / 1000;
  const GeographicLib::LocalCartesian frame(observer.latitude, observer.longitude,
                                            observer.height_m);
  double east = 0, north = 0, up = 0;
  frame.Forward(summit.latitude, summit.longitude, summit.height_m, east, north, up);
  v.geometric_elevation = std::atan2(up, std::hypot(east, north)) * 180 / 3.14159265358979323846;
  v.apparent_elevation = v.geometric_elevation + terrestrial_refraction(v.distance_km, k);
  // From sea level the observer's term is 0; with k = 0.13 a 3776 m summit is hidden beyond about
  // 235 km.
  v.hidden = v.distance_km >
             horizon_distance_km(observer.height_m, k) + horizon_distance_km(summit.height_m, k);
  return v;
}

}  // namespace tovalin::geodesy
