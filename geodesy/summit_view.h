#pragma once
// A summit as an observer sees it: its direction and distance along the
// WGS 84 ellipsoid (GeographicLib's geodesic), and its elevation angle above
// the observer's horizontal plane along the straight line between the two
// (GeographicLib's local east-north-up frame, so the Earth's curvature is in
// it), raised by terrestrial refraction.
//
// Heights are taken as metres above the ellipsoid. GSI's heights and a
// site's are above mean sea level, some 35 to 45 m below the ellipsoid in
// Japan; the geoid lifts both alike, which changes the elevation angle by
// under 0.1" at the distances of a summit in view.

namespace tovalin::geodesy {

// A point: geodetic latitude and longitude, degrees north and east (within
// [-90, 90] and [-180, 180]), and height in metres.
struct point {
  double latitude = 0;
  double longitude = 0;
  double height_m = 0;
};

struct summit_view {
  double azimuth = 0;      // degrees from north through east, [0, 360): the geodesic's
  double distance_km = 0;  // along the geodesic on the ellipsoid
  // Degrees above the horizontal plane: the straight line's, then with
  // terrestrial refraction added.
  double geometric_elevation = 0;
  double apparent_elevation = 0;
  // The summit lies beyond the observer's horizon and its own together (with
  // the same refraction): the Earth's bulge hides it, whatever the terrain.
  bool hidden = false;
};

// k: the terrestrial refraction coefficient (atmosphere.h), in [0, 1).
summit_view view_of(const point& observer, const point& summit, double k);

}  // namespace tovalin::geodesy
