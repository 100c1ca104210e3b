// The search for the sun and the moon on a summit, against a scan of every
// second with the bodies computed directly (no interpolation), and its
// cases: the winter's ダイヤモンド富士 from a Tokyo tower, the moon's
// phase, a body that never reaches the summit's direction.

#include "geodesy/alignments.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

#include "time/instant.h"

namespace tovalin::geodesy {
namespace {

const point fuji{35.36083333333333, 138.7275, 3776};
const point sunshine60{35.72911, 139.71947, 251};  // the observation deck

alignment_request year_2027(const point& observer, const point& summit) {
  alignment_request r;
  r.observer = observer;
  r.summit = summit;
  r.from = {2027, 1, 1};
  r.to = {2028, 1, 1};
  return r;
}

// The apparent altitude minus the summit's, from the precise positions at
// one TT instant.
double height_above(body b, double jd_tt, const observer& o, const summit_view& view) {
  return place_of(b, eclipses::bodies_at(jd_tt), o).altitude - view.apparent_elevation;
}

TEST(Alignments, DiamondFujiFromSunshine60InNovemberAndJanuary) {
  alignment_request r = year_2027(sunshine60, fuji);
  r.moon = false;
  const alignment_search s = search_alignments(r);
  EXPECT_NEAR(s.view.azimuth, 245.86, 0.01);
  EXPECT_NEAR(s.view.distance_km, 98.80, 0.01);
  EXPECT_FALSE(s.view.hidden);
  int aligned = 0;
  for (const alignment& a : s.found) {
    EXPECT_EQ(a.which, body::sun);
    EXPECT_EQ(a.kind, crossing_kind::set);
    EXPECT_LE(std::abs(a.offset_diameters), 2.0);
    EXPECT_EQ(a.aligned, std::abs(a.offset_arcmin) <= a.place.semidiameter * 60);
    if (!a.aligned) continue;
    ++aligned;
    const civil_date d = time::local_date(a.at);
    EXPECT_TRUE(d.month == 11 || d.month == 1) << d.month << "-" << d.day;
    EXPECT_EQ(a.at.utc_offset_s, 32400);
  }
  EXPECT_GE(aligned, 2);
  EXPECT_LE(aligned, 6);
}

// Every second around each crossing found, the bodies computed directly:
// the sign changes within a second and a half of the reported instant, and
// the offset there is the reported one to 0.3' (the sun's or the moon's
// azimuth moves some 0.25' a second as it sets).
TEST(Alignments, EachCrossingIsWhereAScanOfEverySecondFindsIt) {
  alignment_request r = year_2027(sunshine60, fuji);
  r.from = {2027, 1, 1};
  r.to = {2027, 3, 1};
  const alignment_search s = search_alignments(r);
  ASSERT_FALSE(s.found.empty());
  const observer o(r.observer);
  for (const alignment& a : s.found) {
    const double second = 1 / 86400.0;
    double crossing = NAN;
    double previous = height_above(a.which, a.jd_tt - 120 * second, o, s.view);
    for (int k = -119; k <= 120 && std::isnan(crossing); ++k) {
      const double jd = a.jd_tt + k * second;
      const double now = height_above(a.which, jd, o, s.view);
      if ((previous < 0) != (now < 0)) crossing = jd - second * now / (now - previous);
      previous = now;
    }
    ASSERT_FALSE(std::isnan(crossing));
    EXPECT_NEAR((crossing - a.jd_tt) * 86400, 0, 1.5);
    const body_place p = place_of(a.which, eclipses::bodies_at(crossing), o);
    double offset = std::remainder(p.azimuth - s.view.azimuth, 360.0) *
                    std::cos(p.altitude * eclipses::deg) * 60;
    EXPECT_NEAR(offset, a.offset_arcmin, 0.3);
  }
}

// The moon's crossings carry its phase; the azimuths where it rises and
// sets sweep the summit's twice a month or so.
TEST(Alignments, MoonCrossingsCarryTheirPhase) {
  alignment_request r = year_2027(sunshine60, fuji);
  r.sun = false;
  const alignment_search s = search_alignments(r);
  int aligned = 0;
  for (const alignment& a : s.found) {
    EXPECT_EQ(a.which, body::moon);
    EXPECT_GE(a.place.illuminated, 0);
    EXPECT_LE(a.place.illuminated, 1);
    // The lit fraction from the elongation, within a percent (the phase
    // angle is not quite 180 minus the elongation).
    EXPECT_NEAR(a.place.illuminated, (1 - std::cos(a.elongation * eclipses::deg)) / 2, 0.01);
    EXPECT_NEAR(a.place.semidiameter * 60, 15.5, 1.4);
    aligned += a.aligned;
  }
  EXPECT_GE(aligned, 3);
  ASSERT_TRUE(s.closest_moon.any);
}

// A summit due north of a Tokyo site: neither body ever sets there; the
// closest crossing says how far off they stay.
TEST(Alignments, ABodyThatNeverReachesTheSummit) {
  const point north{36.79, 139.72, 2000};
  const alignment_search s = search_alignments(year_2027(sunshine60, north));
  EXPECT_TRUE(s.found.empty());
  ASSERT_TRUE(s.closest_sun.any);
  EXPECT_GT(std::abs(s.closest_sun.offset_deg), 50);
  ASSERT_TRUE(s.closest_moon.any);
  EXPECT_GT(std::abs(s.closest_moon.offset_deg), 30);
}

// At 78 degrees north the setting sun slides along the skyline, its path
// some 12 degrees from the horizontal: the crossings are passes, not sets.
TEST(Alignments, AShallowPathIsAPass) {
  const point longyearbyen{78.2232, 15.6267, 10};
  double lat = 0, lon = 0;
  GeographicLib::Geodesic::WGS84().Direct(longyearbyen.latitude, longyearbyen.longitude, 272, 60000,
                                          lat, lon);
  alignment_request r;
  r.observer = longyearbyen;
  r.summit = {lat, lon, 1000};
  r.moon = false;
  r.from = {2027, 3, 1};
  r.to = {2027, 4, 15};
  const alignment_search s = search_alignments(r);
  ASSERT_FALSE(s.found.empty());
  for (const alignment& a : s.found) EXPECT_EQ(a.kind, crossing_kind::pass);
}

}  // namespace
}  // namespace tovalin::geodesy
