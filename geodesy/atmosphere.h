#pragma once
// Refraction: the air bends a ray down toward the denser air below, so that
// what is seen stands higher than where it is.
//
//  astronomical  the sun or the moon seen through the whole atmosphere:
//                Saemundsson's formula, R = 1.02' / tan(h + 10.3 / (h +
//                5.11)) for the geometric altitude h in degrees, scaled by
//                (P / 1010 hPa) (283 K / T); 34' at the horizon at sea level.
//                Below -1.5 degrees (seen from a height, over the dip of its
//                horizon) the formula's value at -1.5 is used: the formula
//                turns back there, the air does not.
//  terrestrial   a summit seen along the ground: the ray's curvature is k
//                times the Earth's (k = 0.13 by default, the surveyors'
//                usual coefficient), which raises the summit by k d / 2R.
//  air           the International Standard Atmosphere at the observer's
//                height: 1013.25 hPa and 15 degrees C at sea level, 6.5 K
//                cooler per kilometre.

namespace tovalin::geodesy {

// The Earth's mean radius (IUGG), km: the curvature of the terrestrial
// refraction and of the horizon's distance.
inline constexpr double mean_earth_radius_km = 6371.0088;

// The default refraction coefficient of a ray along the ground.
inline constexpr double default_refraction_coefficient = 0.13;

struct air {
  double pressure_hpa = 1013.25;
  double temperature_c = 15;
};

// The standard atmosphere at a height in metres (below 11 km).
air standard_air(double height_m);

// Astronomical refraction, degrees (>= 0), for a geometric altitude in
// degrees seen through the air.
double astronomical_refraction(double geometric_altitude, const air& a);

// Terrestrial refraction of a point at distance_km, degrees: k d / 2R.
double terrestrial_refraction(double distance_km, double k);

// How far the horizon lies from a height in metres with a refraction
// coefficient k, km: sqrt(2 R h / (1 - k)); 0 at or below sea level.
double horizon_distance_km(double height_m, double k);

}  // namespace tovalin::geodesy
