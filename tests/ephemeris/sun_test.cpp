// The sun model: the worked dates, its invariants, and agreement with an
// independent full-precision ephemeris (libnova's VSOP87).

#include "ephemeris/sun.h"

#include <gtest/gtest.h>
#include <libnova/solar.h>

#include <cmath>

#include "support/libnova_reference.h"

namespace tovalin {
namespace {

using testing::angle_difference;
using testing::julian_day_ut;
using testing::precession_since_j2000;

TEST(SunModel, MarchEquinoxFallsSecondsBefore0232OnMarch21st2010) {
  const ecliptic_pos at = sun(encode_date_time(2010, 3, 21, 2, 32, 0)).ecliptic();
  // Longitude jumps from 360 to 0 at the equinox. Below 0.0001 at 02:32 means the crossing came
  // less than 9 seconds earlier, and a minute before that the value must still be just under 360.
  EXPECT_GT(at.lambda, 0.0);
  EXPECT_LT(at.lambda, 0.0001);  // the sun moves about 0.0007 degrees a minute
  EXPECT_GT(sun(encode_date_time(2010, 3, 21, 2, 31, 0)).ecliptic().lambda, 359.999);
}

TEST(SunModel, ReachesNinetyDegreesAtTheJuneSolstice) {
  double closest = 1;
  // The sun moves under 0.0007 degrees a minute, so if the solstice falls on this day some sample
  // lies within 0.00035 of 90, inside the bound of 0.001.
  for (int minute = 0; minute < 24 * 60; ++minute) {
    const TDateTime t = encode_date_time(2010, 6, 21, minute / 60, minute % 60);
    closest = std::fmin(closest, std::fabs(sun(t).ecliptic().lambda - 90));
  }
  EXPECT_LT(closest, 0.001);
}

TEST(SunModel, FiguresOfMarch10th2010At2100) {
  const sun s(encode_date_time(2010, 3, 10, 21, 0, 0));
  EXPECT_GT(s.ecliptic().lambda, 349.5);
  EXPECT_LT(s.ecliptic().lambda, 350.0);
  EXPECT_NEAR(s.distance(), 0.99, 0.005);
  // Refraction and the disc's radius show the upper edge while the centre is still below the
  // horizon, hence the negative altitude.
  EXPECT_NEAR(s.horizon_altitude(), -0.85, 0.01);
  EXPECT_EQ(s.twilight_altitude(), -7.361 + s.parallax());
}

TEST(SunModel, InvariantsHoldOverTwoCenturies) {
  for (TDateTime t = 0.3; t < 73000; t += 97.77) {
    const sun s(t);
    // The model keeps the sun exactly on the ecliptic. The distance is in astronomical units, and
    // the orbit's eccentricity of 0.017 keeps it between about 0.983 and 1.017.
    ASSERT_EQ(s.ecliptic().beta, 0.0);
    ASSERT_GT(s.distance(), 0.98);
    ASSERT_LT(s.distance(), 1.02);
  }
}

TEST(SunModel, MovingTheBodyEqualsBuildingANewOne) {
  // One object is carried through all the dates, so a figure left over from the previous date
  // would break the exact equality with a fresh one.
  sun moved(1000.5);
  for (const TDateTime t : {0.0, 36526.375, 40247.875, 73050.999}) {
    moved.set_datetime(t);
    EXPECT_EQ(moved.get_datetime(), t);
    EXPECT_EQ(moved.ecliptic().lambda, sun(t).ecliptic().lambda);
    EXPECT_EQ(moved.horizon_altitude(), sun(t).horizon_altitude());
  }
}

TEST(SunModel, AgreesWithVsop87WithinTheSeriesTruncation) {
  double longitude = 0;
  for (int year = 1950; year <= 2050; ++year) {
    for (int month = 1; month <= 12; month += 5) {
      const TDateTime t = encode_date_time(year, month, 1 + year % 28, year % 24, 30);
      const double jd = julian_day_ut(t);
      ln_lnlat_posn s{};
      ln_get_solar_ecl_coords(jd, &s);
      // The reference counts from the equinox of J2000, the model from that of the date.
      // Precession is about 50 arcseconds a year, so at 1950 or 2050 leaving it out would shift
      // the result by 0.7 degrees, seventy times the bound.
      const double reference = s.lng + precession_since_j2000(jd);
      longitude =
          std::fmax(longitude, std::fabs(angle_difference(sun(t).ecliptic().lambda, reference)));
    }
  }
  // The sun takes about a quarter of an hour to move 0.01 degrees.
  EXPECT_LT(longitude, 0.01);
}

}  // namespace
}  // namespace tovalin
