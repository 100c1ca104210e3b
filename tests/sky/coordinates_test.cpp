// Equatorial and horizontal coordinates.

#include <gtest/gtest.h>
#include <libnova/sidereal_time.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "sky/day_events.h"
#include "support/fixed_body.h"

namespace tovalin {
namespace {

using testing::body_at;
using testing::fixed_body;

constexpr double tolerance = 1e-6;  // degrees
const TDateTime when = encode_date_time(2010, 3, 10, 21, 0, 5);

TEST(Equatorial, ConvertsTheEquinoxSolsticeAndAutumnPoints) {
  const equatorial_pos at_equinox = equatorial(fixed_body(when, {0, 0}));
  EXPECT_NEAR(at_equinox.delta, 0, tolerance);
  EXPECT_NEAR(at_equinox.alpha, 0, tolerance);
  const equatorial_pos at_solstice = equatorial(fixed_body(when, {0, 90}));
  EXPECT_NEAR(at_solstice.alpha, 90, tolerance);
  EXPECT_NEAR(at_solstice.delta, obliquity(when), tolerance);
  // Right ascension stays in the arc tangent's range: -90, not 270.
  EXPECT_NEAR(equatorial(fixed_body(when, {0, 270})).alpha, -90, tolerance);
}

TEST(SiderealTime, DependsOnLongitudeOnlyAndStaysBelow360) {
  EXPECT_EQ(sidereal_time(when, 35, 135), sidereal_time(when, -80, 135));
  const double step =
      std::remainder(sidereal_time(when, 0, 136) - sidereal_time(when, 0, 135), 360.0);
  EXPECT_NEAR(step, 1.0, 1e-9);
  for (double lon = -180; lon <= 180; lon += 0.37) {
    const double st = sidereal_time(when, 0, lon);
    ASSERT_GE(st, 0.0);
    ASSERT_LT(st, 360.0);
  }
}

TEST(SiderealTime, MatchesMeanSiderealTimeOfAFullTheory) {
  // The day's turn follows the clock (universal time); delta T enters only
  // through the slow term, under a thousandth of a degree.
  for (int year = 1950; year <= 2050; year += 7) {
    const TDateTime t = encode_date_time(year, 1 + year % 12, 1 + year % 28, year % 24);
    const double jd = t + 2415018.5 - 9.0 / 24;
    const double reference = ln_get_mean_sidereal_time(jd) * 15;
    EXPECT_NEAR(std::remainder(sidereal_time(t, 0, 0) - reference, 360.0), 0, 0.01) << year;
  }
}

struct hour_angle_case {
  double H;      // wanted hour angle
  double delta;  // declination
  double latitude;
  double altitude;  // expected, or NAN
  double azimuth;   // expected, or NAN
};

TEST(Horizontal, AltitudeAndAzimuthOfKnownPositions) {
  const hour_angle_case cases[] =
      {
          {0, 0, 35, 55, 180},   {180, 0, 35, -55, NAN}, {-90, 0, 35, NAN, 90},
          {90, 0, 35, NAN, 270}, {30, 20, 35, NAN, 248}, {30, 20, 40, NAN, 241},
          {0, 50, 35, 75, 0},  // on the meridian north of the zenith
      };
  for (const hour_angle_case& c : cases) {
    const fixed_body body = body_at(when, c.delta, c.H, 135);
    EXPECT_NEAR(std::remainder(hour_angle(body, c.latitude, 135) - c.H, 360.0), 0, 1e-6) << c.H;
    if (!std::isnan(c.altitude)) {
      EXPECT_NEAR(altitude(body, c.latitude, 135), c.altitude, 1e-6);
    }
    if (!std::isnan(c.azimuth)) {
      const double tol = (c.delta == 20) ? 0.5 : 1e-6;  // those two are rounded figures
      const double az = azimuth(body, c.latitude, 135);
      EXPECT_NEAR(std::remainder(az - c.azimuth, 360.0), 0, tol) << c.H << " " << c.latitude;
      EXPECT_GE(az, 0.0);
      EXPECT_LT(az, 360.0);
    }
  }
}

TEST(HourAngle, KeepsTheRangeMinus180Exclusive) {
  // Bodies put exactly opposite the meridian come out as +180, never -180,
  // and the sign marks east (negative) and west (positive) of the meridian.
  for (double lon = -170; lon < 180; lon += 10) {
    const double H = hour_angle(body_at(when, 10, 179.9999999, lon), 35, lon);
    EXPECT_GT(H, -180.0);
    EXPECT_LE(H, 180.0);
    EXPECT_NEAR(H, 179.9999999, 1e-6);
  }
  EXPECT_LT(hour_angle(body_at(when, 10, -45, 135), 35, 135), 0);
  EXPECT_LT(azimuth(body_at(when, 10, -45, 135), 35, 135), 180);
  EXPECT_GT(azimuth(body_at(when, 10, 45, 135), 35, 135), 180);
}

TEST(Horizontal, NothingChangesTheBody) {
  const fixed_body body = body_at(when, 10, 20, 135);
  altitude(body, 35, 135);
  azimuth(body, 35, 135);
  EXPECT_EQ(body.get_datetime(), when);
}

// One evaluation gives what the five functions give one by one, to the bit,
// for both bodies over two centuries and sites up to the poles and the
// date line.
TEST(SkyPosition, GivesTheDoublesOfTheFiveFunctionsBitForBit) {
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  const double sites[][2] = {{34.6937, 135.5023}, {-33.8688, 151.2093}, {90, 0},
                             {-90, -180},         {51.4779, -0.0015},   {0, 180}};
  for (TDateTime t = encode_date_time(1900, 3, 1, 0, 0, 1); t < encode_date_time(2100, 2, 28);
       t += 97.3127) {
    for (const body_kind kind : {body_kind::sun, body_kind::moon}) {
      const std::unique_ptr<astro> body = make_body(kind, t);
      for (const auto& [latitude, longitude] : sites) {
        const sky_position p = sky_position_of(*body, latitude, longitude);
        const ecliptic_pos ecl = body->ecliptic();
        const equatorial_pos eq = equatorial(*body);
        ASSERT_EQ(bits(p.ecliptic.beta), bits(ecl.beta)) << t;
        ASSERT_EQ(bits(p.ecliptic.lambda), bits(ecl.lambda)) << t;
        ASSERT_EQ(bits(p.equatorial.delta), bits(eq.delta)) << t;
        ASSERT_EQ(bits(p.equatorial.alpha), bits(eq.alpha)) << t;
        ASSERT_EQ(bits(p.hour_angle), bits(hour_angle(*body, latitude, longitude))) << t;
        ASSERT_EQ(bits(p.azimuth), bits(azimuth(*body, latitude, longitude))) << t;
        ASSERT_EQ(bits(p.altitude), bits(altitude(*body, latitude, longitude))) << t;
      }
    }
  }
}

}  // namespace
}  // namespace tovalin
