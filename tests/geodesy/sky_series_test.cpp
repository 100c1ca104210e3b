#include "geodesy/sky_series.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovalin::geodesy {
namespace {

// The interpolated sun, moon and sidereal time against the direct
// evaluation every 7.3 hours over two years, across the blocks' edges.
TEST(SkySeries, WithinMilliarcsecondsOfTheDirectEvaluation) {
  sky_series series;
  double sun_worst = 0, moon_worst = 0, moon_km_worst = 0, gast_worst = 0;
  for (double jd = 2461406.5; jd < 2461406.5 + 730; jd += 0.3047) {
    const eclipses::sun_and_moon direct = eclipses::bodies_at(jd);
    const eclipses::sun_and_moon s = series.at(jd);
    const double arcsec = 180 / 3.14159265358979323846 * 3600;
    sun_worst = std::max(sun_worst, eclipses::angle_between(s.sun_km, direct.sun_km) * arcsec);
    moon_worst = std::max(moon_worst, eclipses::angle_between(s.moon_km, direct.moon_km) * arcsec);
    moon_km_worst = std::max(moon_km_worst,
                             std::abs(eclipses::norm(s.moon_km) - eclipses::norm(direct.moon_km)));
    gast_worst =
        std::max(gast_worst, std::abs(std::remainder(s.gast_deg - direct.gast_deg, 360.0)));
  }
  EXPECT_LT(sun_worst, 0.02);
  EXPECT_LT(moon_worst, 0.01);
  EXPECT_LT(moon_km_worst, 0.01);
  EXPECT_LT(gast_worst * 240, 0.02);  // seconds of time
  std::printf("worst: sun %.2g\", moon %.2g\" and %.2g km, sidereal time %.2g s\n", sun_worst,
              moon_worst, moon_km_worst, gast_worst * 240);
}

}  // namespace
}  // namespace tovalin::geodesy
