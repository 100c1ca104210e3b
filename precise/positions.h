#pragma once
// Apparent geocentric places of the sun and the moon of date, from ERFA:
//
//  sun   eraEpv00 (the Earth's heliocentric and barycentric position and
//        velocity, VSOP2000-based, a few km), light time (the sun's
//        barycentric position 8.3 minutes earlier), annual aberration by the
//        Earth's barycentric velocity (eraAb);
//  moon  eraMoon98 (Meeus's abridgement of ELP-2000/82: within 10" in
//        longitude and 20 km in distance of PyEphem's over 1900-2100, see
//        tests/precise), light time by its geocentric velocity (about 0.7");
//  both  then rotated from the GCRS to the true equator and equinox of date
//        by IAU 2006 precession (eraPn06) and IAU 2000A nutation as
//        eraNut06a gives it (or the 77-term IAU 2000B, within 1 mas of it),
//        and to the ecliptic of date by the true obliquity.
//
// Time basis: every instant is a Julian date in TT (see time_scales.h);
// TDB is taken equal to TT (they differ by under 2 ms). Angles are degrees,
// distances kilometres. Positions are geocentric: a topocentric place needs
// the site's vector subtracted from equatorial_km.

#include <array>

namespace tovalin::precise {

enum class nutation_model {
  iau2000a,  // the full series (1365 terms): eraNut06a
  iau2000b,  // 77 terms, within 1 mas of 2000A in 1995-2050: eraNut00b
};

// The frame of date at one TT instant: the rotation from the GCRS to the
// true equator and equinox of date and the obliquity. Built once, it serves
// the sun, the moon and the sidereal time of that instant.
class frame_of_date {
 public:
  explicit frame_of_date(double jd_tt, nutation_model model = nutation_model::iau2000a);

  double jd_tt() const { return jd_tt_; }
  // Mean obliquity of the ecliptic (IAU 2006), degrees, about 23.44.
  double mean_obliquity() const;
  // Nutation in longitude and in obliquity, degrees, each within +-0.006.
  double nutation_longitude() const;
  double nutation_obliquity() const;
  // GCRS to true equator and equinox of date, the matrix ERFA calls rbpn.
  const std::array<std::array<double, 3>, 3>& gcrs_to_true() const { return rbpn_; }

 private:
  double jd_tt_;
  double mean_obliquity_rad_;
  double dpsi_rad_;
  double deps_rad_;
  std::array<std::array<double, 3>, 3> rbpn_;
};

// Where a body appears from the Earth's centre at one instant.
struct apparent_place {
  double longitude;        // ecliptic longitude of date, degrees [0, 360)
  double latitude;         // ecliptic latitude of date, degrees [-90, 90]
  double right_ascension;  // true equator and equinox of date, degrees [0, 360)
  double declination;      // degrees [-90, 90]
  double distance_km;      // geometric geocentric distance at the instant
  // The apparent direction scaled by distance_km in the true equator and
  // equinox of date: x toward the true equinox, z toward the true pole.
  std::array<double, 3> equatorial_km;
};

apparent_place sun_apparent(const frame_of_date& frame);
apparent_place moon_apparent(const frame_of_date& frame);
// The same, building the frame (IAU 2000A) for jd_tt.
apparent_place sun_apparent(double jd_tt);
apparent_place moon_apparent(double jd_tt);

// The moon's apparent ecliptic longitude minus the sun's, degrees [0, 360):
// 0 at new moon (朔), 90 first quarter, 180 full, 270 last quarter.
double moon_elongation(double jd_tt, nutation_model model = nutation_model::iau2000a);

// The sun's apparent ecliptic longitude alone, degrees [0, 360).
double sun_longitude(double jd_tt, nutation_model model = nutation_model::iau2000a);

// Greenwich apparent sidereal time, degrees [0, 360), at the UT Julian date
// jd_ut whose TT instant the frame was built for (eraGst06: the Earth
// rotation angle plus the equation of the origins).
double greenwich_apparent_sidereal_time(double jd_ut, const frame_of_date& frame);
// The same for a UT instant alone (TT from the Delta T model).
double greenwich_apparent_sidereal_time(double jd_ut);

// Kilometres in one astronomical unit (IAU 2012).
inline constexpr double km_per_au = 149597870.7;

}  // namespace tovalin::precise
