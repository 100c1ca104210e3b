#pragma once
// The sun or the moon as an observer sees it: the topocentric direction
// (the geocentric apparent place of precise/, interpolated by eclipses/'s
// sky track, less the observer's vector on WGS 84), its altitude raised by
// astronomical refraction for the air at the observer's height, and its
// apparent semidiameter at its topocentric distance.

#include "eclipses/shadow.h"
#include "geodesy/atmosphere.h"
#include "geodesy/summit_view.h"

namespace tovalin::geodesy {

enum class body { sun, moon };

// An observer with the air about them.
struct observer {
  explicit observer(const point& p);
  point where;
  eclipses::site site;
  air about;
};

struct body_place {
  double azimuth = 0;             // degrees from north through east, [0, 360)
  double geometric_altitude = 0;  // degrees, no refraction
  double altitude = 0;            // degrees, apparent (refracted)
  double semidiameter = 0;        // degrees, the disc's apparent radius
  double distance_km = 0;         // topocentric
  double illuminated = 1;         // the moon's lit fraction of the disc, [0, 1]; 1 for the sun
};

// The body at the instant of the sky's state (sky_track::at or bodies_at).
body_place place_of(body b, const eclipses::sun_and_moon& sky, const observer& o);

}  // namespace tovalin::geodesy
