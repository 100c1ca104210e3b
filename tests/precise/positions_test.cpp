#include "precise/positions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "precise/angle_search.h"
#include "support/reference_csv.h"

namespace tovalin::precise {
namespace {

using testing::read_reference_csv;

double arcsec(double degrees) {
  return std::fabs(reduce180(degrees)) * 3600;
}

// PyEphem at 41 instants from 1900 to 2100 (tests/data/pyephem_positions.csv).
// The tolerances are the two programs' differences of theory: VSOP87 against
// eraEpv00 for the sun (under 1"), ELP-2000/82 in two abridgements for the
// moon (under 10"; 1" of elongation is 2 s of a phase). PyEphem turns
// right ascension and declination to the ecliptic with the mean obliquity,
// so the nutation in obliquity (up to 9.2") lands in its latitudes, never in
// its longitudes (to first order): the latitudes are compared loosely.
TEST(Positions, AgreeWithPyEphemFrom1900To2100) {
  const auto rows = read_reference_csv("pyephem_positions.csv");
  ASSERT_EQ(rows.size(), 41u);
  double worst_sun = 0, worst_moon = 0;
  for (const auto& r : rows) {
    const double jd_tt = std::stod(r[0]);
    const frame_of_date frame(jd_tt);
    const apparent_place sun = sun_apparent(frame);
    const apparent_place moon = moon_apparent(frame);
    SCOPED_TRACE(r[0]);
    EXPECT_LT(arcsec(sun.longitude - std::stod(r[2])), 1.0);
    EXPECT_LT(arcsec(sun.latitude - std::stod(r[3])), 10);
    EXPECT_LT(arcsec(sun.right_ascension - std::stod(r[4])), 1.5);
    EXPECT_LT(arcsec(sun.declination - std::stod(r[5])), 1.0);
    EXPECT_NEAR(sun.distance_km, std::stod(r[6]), 100);
    EXPECT_LT(arcsec(moon.longitude - std::stod(r[7])), 10);
    EXPECT_LT(arcsec(moon.latitude - std::stod(r[8])), 15);
    EXPECT_LT(arcsec(moon.right_ascension - std::stod(r[9])), 12);
    EXPECT_LT(arcsec(moon.declination - std::stod(r[10])), 6);
    EXPECT_NEAR(moon.distance_km, std::stod(r[11]), 20);
    // Sidereal time to 0.03 s of time (PyEphem: the IAU 1982 sidereal time
    // and equation of the equinoxes; ERFA: the Earth rotation angle).
    const double gast = greenwich_apparent_sidereal_time(std::stod(r[1]), frame);
    EXPECT_LT(arcsec(gast - std::stod(r[12])), 0.5);
    worst_sun = std::max(worst_sun, arcsec(sun.longitude - std::stod(r[2])));
    worst_moon = std::max(worst_moon, arcsec(moon.longitude - std::stod(r[7])));
  }
  std::printf("largest difference in longitude: sun %.2f\", moon %.2f\"\n", worst_sun, worst_moon);
}

TEST(Positions, ContractsOfTheResult) {
  for (double jd = 2415080.5; jd < 2488069.5; jd += 1234.567) {
    const frame_of_date frame(jd);
    for (const apparent_place& p : {sun_apparent(frame), moon_apparent(frame)}) {
      EXPECT_GE(p.longitude, 0);
      EXPECT_LT(p.longitude, 360);
      EXPECT_GE(p.right_ascension, 0);
      EXPECT_LT(p.right_ascension, 360);
      const double r = std::hypot(p.equatorial_km[0], p.equatorial_km[1], p.equatorial_km[2]);
      EXPECT_NEAR(r, p.distance_km, 1e-6 * p.distance_km);
    }
    // IAU 2006: 84381.406" - 46.836769" T, T in Julian centuries from J2000
    // (the higher terms stay under 0.01" within 1900-2100).
    const double T = (jd - 2451545) / 36525;
    EXPECT_NEAR(frame.mean_obliquity() * 3600, 84381.406 - 46.836769 * T, 0.01);
    const double e = moon_elongation(jd);
    EXPECT_GE(e, 0);
    EXPECT_LT(e, 360);
    // The 77-term nutation is within 1 mas of the full series.
    EXPECT_LT(arcsec(sun_longitude(jd, nutation_model::iau2000b) - sun_longitude(jd)), 0.002);
  }
}

// The sun's distance between the extremes of perihelion and aphelion over
// two centuries (0.98324 to 1.01676 AU), the moon's between the extremes of
// perigee and apogee (356,400 to 406,700 km).
TEST(Positions, DistancesStayWithinTheirKnownExtremes) {
  for (double jd = 2415080.5; jd < 2488069.5; jd += 29.3) {
    const frame_of_date frame(jd, nutation_model::iau2000b);
    const double au = sun_apparent(frame).distance_km / km_per_au;
    EXPECT_GT(au, 0.98320);
    EXPECT_LT(au, 1.01680);
    const double km = moon_apparent(frame).distance_km;
    EXPECT_GT(km, 356300);
    EXPECT_LT(km, 406800);
  }
}

}  // namespace
}  // namespace tovalin::precise
