// Published circumstances of particular eclipses.

#include <gtest/gtest.h>

#include <cmath>

#include "eclipses/local.h"
#include "precise/time_scales.h"

namespace tovalin::eclipses {
namespace {

// The UT instant of a TT Julian date as seconds after 00:00 UT of the date
// starting at day_jd (a UT Julian date at 0h).
double ut_seconds(double jd_tt, double day_jd) {
  return (precise::ut_from_tt(jd_tt) - day_jd) * precise::seconds_per_day;
}

constexpr double hms(int h, int m, double s) {
  return h * 3600 + m * 60 + s;
}

// 2012-05-21 annular eclipse seen from Tokyo, as the National Astronomical
// Observatory of Japan published it (JST, minutes): begins 06:19, greatest
// 07:34, ends 09:02; annular from 07:32 to 07:37.
TEST(KnownEclipses, AnnularEclipseOf2012SeenFromTokyoMatchesTheObservatory) {
  const double day = precise::julian_date(2012, 5, 20);  // 2012-05-21 00:00 JST is 20th 15h UT
  const auto found = solar_eclipses(day, day + 2);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].type, solar_type::annular);
  const local_solar l = local_circumstances(found[0], {35.6581, 139.7414, 0});
  ASSERT_TRUE(l.visible);
  const double jst_midnight = day + 15.0 / 24;
  const struct {
    const local_contact& contact;
    double published_s;
  } rows[] = {{l.c1, hms(6, 19, 0)},
              {l.c2, hms(7, 32, 0)},
              {l.maximum, hms(7, 34, 0)},
              {l.c3, hms(7, 37, 0)},
              {l.c4, hms(9, 2, 0)}};
  for (const auto& row : rows)  // published to the minute, truncated or rounded
    EXPECT_NEAR(ut_seconds(row.contact.jd_tt, jst_midnight), row.published_s + 30, 60);
}

// NASA's eclipse pages (Espenak): 2017-08-21 total, greatest eclipse 18:25:32
// UT at 36 deg 58' N, 87 deg 40' W, magnitude 1.0306, gamma 0.4367.
// Cross-checked on PyEphem's places with the geometry of
// tests/data/make_pyephem_eclipses.py: greatest eclipse 18:25:31 UT, gamma
// 0.43669.
TEST(KnownEclipses, TotalSolarEclipseOf2017MatchesNasa) {
  const double day = precise::julian_date(2017, 8, 21);
  const auto found = solar_eclipses(day, day + 1);
  ASSERT_EQ(found.size(), 1u);
  const solar_eclipse& e = found[0];
  EXPECT_EQ(e.type, solar_type::total);
  EXPECT_NEAR(ut_seconds(e.greatest_tt, day), hms(18, 25, 32), 10);
  EXPECT_NEAR(e.latitude, 36 + 58 / 60.0, 0.05);
  EXPECT_NEAR(e.longitude, -(87 + 40 / 60.0), 0.05);
  EXPECT_NEAR(e.magnitude, 1.0306, 0.0005);
  EXPECT_NEAR(e.gamma, 0.4367, 0.0005);
}

// NASA's page of the total lunar eclipse of 2022-11-08 (Espenak, Danjon's
// shadow): P1 08:02:15, U1 09:09:12, U2 10:16:39, greatest 10:59:11, U3
// 11:41:38, U4 12:49:03, P4 13:56:09 UT; umbral magnitude 1.3589,
// penumbral 2.4151.
// Cross-checked on PyEphem's places with the geometry of
// tests/data/make_pyephem_eclipses.py: 08:02:16, 09:09:14, 10:16:41,
// 10:59:11, 11:41:39, 12:49:05, 13:56:12 UT, magnitudes 1.3588 and 2.4142,
// each within the tolerances below.
TEST(KnownEclipses, TotalLunarEclipseOf2022MatchesNasa) {
  const double day = precise::julian_date(2022, 11, 8);
  const auto found = lunar_eclipses(day, day + 1);
  ASSERT_EQ(found.size(), 1u);
  const lunar_eclipse& e = found[0];
  EXPECT_EQ(e.type, lunar_type::total);
  const double contacts[] = {e.p1, e.u1, e.u2, e.greatest, e.u3, e.u4, e.p4};
  const double nasa[] = {hms(8, 2, 15),   hms(9, 9, 12),  hms(10, 16, 39), hms(10, 59, 11),
                         hms(11, 41, 38), hms(12, 49, 3), hms(13, 56, 9)};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(ut_seconds(contacts[i], day), nasa[i], 15) << i;
  EXPECT_NEAR(e.umbral_magnitude, 1.3589, 0.002);
  EXPECT_NEAR(e.penumbral_magnitude, 2.4151, 0.002);
  // Seen from Tokyo the moon is up from P1 (rising near 16:30 JST) on.
  const local_lunar l = local_circumstances(e, {35.6581, 139.7414, 0});
  EXPECT_TRUE(l.visible);
  EXPECT_GT(l.greatest.place.altitude, 10);
}

// NASA's faintest partial eclipse of the two centuries: 1935-01-05, gamma
// -1.5381, magnitude 0.0013, the penumbra grazing the flattened Earth near
// the south pole. Measured on the sphere of the equatorial radius it would
// miss.
TEST(KnownEclipses, GrazingPartialEclipseOf1935IsFound) {
  const double day = precise::julian_date(1935, 1, 5);
  const auto found = solar_eclipses(day, day + 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].type, solar_type::partial);
  EXPECT_NEAR(found[0].gamma, -1.5381, 0.001);
  EXPECT_NEAR(found[0].magnitude, 0.0013, 0.001);
  EXPECT_LT(found[0].latitude, -60);
}

// Seen from the place of greatest eclipse, the local maximum is greatest
// eclipse and the local magnitude the global one: the global and the local
// searches must agree on where and when the axis meets the Earth. NASA's
// types: 2013-11-03 and 2023-04-20 hybrid, 2014-04-29 annular with the axis
// just missing the Earth (gamma -0.9999).
TEST(KnownEclipses, ThePlaceOfGreatestEclipseSeesItsMagnitudeAtGreatestEclipse) {
  const struct {
    int year, month, day;
    solar_type type;
    bool central;
  } cases[] = {{2013, 11, 3, solar_type::hybrid, true},
               {2014, 4, 29, solar_type::annular, false},
               {2017, 8, 21, solar_type::total, true},
               {2023, 4, 20, solar_type::hybrid, true},
               {2012, 5, 20, solar_type::annular, true}};
  for (const auto& c : cases) {
    const double day = precise::julian_date(c.year, c.month, c.day);
    const auto found = solar_eclipses(day, day + 2);
    ASSERT_EQ(found.size(), 1u) << c.year;
    const solar_eclipse& e = found[0];
    EXPECT_EQ(e.type, c.type) << c.year;
    EXPECT_EQ(e.central, c.central) << c.year;
    const local_solar l = local_circumstances(e, {e.latitude, e.longitude, 0});
    EXPECT_NEAR((l.maximum.jd_tt - e.greatest_tt) * 86400, 0, 2) << c.year;
    if (e.central) {
      EXPECT_NEAR(l.magnitude, e.magnitude, 0.0005) << c.year;
      EXPECT_TRUE(l.c2.occurs() && l.c3.occurs()) << c.year;
      EXPECT_GT(l.maximum.place.altitude, 0) << c.year;
    }
  }
}

}  // namespace
}  // namespace tovalin::eclipses
