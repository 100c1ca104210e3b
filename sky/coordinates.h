#pragma once
// What an observer at a site sees of a body. Sites are latitude (degrees,
// north positive) then longitude (degrees, east positive). Nothing here
// changes the body; each call works from its date-time afresh.

#include "ephemeris/astro.h"

namespace tovalin {

struct equatorial_pos {
  double delta;  // declination, degrees, [-90, 90]
  double alpha;  // right ascension, degrees, (-180, 180] as atan2 gives it
};

// Declination and right ascension for the obliquity of the body's date-time.
equatorial_pos equatorial(const astro& body);

// The same for an ecliptic position taken at the date-time t.
equatorial_pos equatorial_of(const ecliptic_pos& ecliptic, TDateTime t);

// Local sidereal time, degrees in [0, 360), for a clock kept at UTC+9.
// Depends on the longitude only.
double sidereal_time(TDateTime t, double latitude, double longitude);

// Hour angle, degrees in (-180, 180]: positive west of the meridian.
double hour_angle(const astro& body, double latitude, double longitude);

// Geometric altitude of the centre, degrees in [-90, 90]; no refraction.
double altitude(const astro& body, double latitude, double longitude);

// Azimuth from north through east, degrees in [0, 360); -0.0 on the meridian
// north of the zenith.
double azimuth(const astro& body, double latitude, double longitude);

// Where a body stands against a site's meridian, from one evaluation of its
// position; altitude and azimuth above are computed from it, so that callers
// needing several of them at one instant may evaluate the body once.
struct local_position {
  double delta;       // declination, degrees, [-90, 90]
  double hour_angle;  // degrees, (-180, 180], as hour_angle gives it
};

local_position local_position_of(const astro& body, double latitude, double longitude);

// The same doubles as altitude() and azimuth() of the body the position was
// taken from, for the same latitude.
double altitude_of(const local_position& position, double latitude);
double azimuth_of(const local_position& position, double latitude);

// Every coordinate of a body for a site from one evaluation of its ecliptic
// position: the same doubles as ecliptic(), equatorial(), hour_angle(),
// azimuth() and altitude() asked one by one, each of which evaluates it
// again.
struct sky_position {
  ecliptic_pos ecliptic;
  equatorial_pos equatorial;
  double hour_angle;  // degrees, (-180, 180]
  double azimuth;     // degrees, [0, 360)
  double altitude;    // degrees, [-90, 90]
};

sky_position sky_position_of(const astro& body, double latitude, double longitude);

}  // namespace tovalin
