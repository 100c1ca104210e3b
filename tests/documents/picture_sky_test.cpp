// The pictures tell the truth about the sky: its colour by the sun's
// altitude at the instant drawn, the ground under the horizon, totality on
// a dark sky with the corona, the moon darkening in the umbra; and their
// labels stay inside the frame, clear of each other.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "almanac/calendar.h"
#include "documents/eclipse_picture.h"
#include "support/picture_labels_check.h"

namespace tovalin::documents {
namespace {

eclipse_entry entry_near(civil_date from, int days, bool solar, const eclipse_site& site) {
  eclipse_request r;
  r.site = site;
  r.from = from;
  r.to = almanac::add_days(from, days);
  r.solar = solar;
  r.lunar = !solar;
  const eclipse_document doc = almanac::eclipses_in(r);
  EXPECT_EQ(doc.eclipses.size(), 1u);
  return doc.eclipses.at(0);
}

// Whether a point lies inside a convex polygon (either winding).
bool inside(const std::vector<std::array<double, 2>>& polygon, double x, double y) {
  int sign = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    const double cross = (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]);
    if (cross == 0) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

const eclipse_site tokyo_site{"東京", 35.6581, 139.7414, 0};
const eclipse_site sapporo{"札幌", 43.0618, 141.3545, 0};
const eclipse_site toyama{"富山", 36.6953, 137.2113, 0};

// 2026-08-12 (02:46 JST on the 13th in 札幌): the sun 26.5 degrees below
// the horizon, a night sky and the frame all ground. 2012-05-21 in Tokyo:
// day, no ground. 2035-09-02 in 富山: total for 1m15s, the corona on a
// night sky.
TEST(PictureSky, TheSkyFollowsTheSunsAltitude) {
  const eclipse_picture night =
      make_eclipse_picture(entry_near({2026, 8, 12}, 2, true, sapporo), sapporo);
  EXPECT_NEAR(night.sun_altitude, -26.5, 0.5);
  EXPECT_EQ(night.sky, sky_kind::night);
  EXPECT_TRUE(night.below_horizon);
  EXPECT_EQ(night.ground.size(), 4u);
  EXPECT_TRUE(night.horizon.empty());
  EXPECT_FALSE(night.corona);

  const eclipse_picture day =
      make_eclipse_picture(entry_near({2012, 5, 20}, 2, true, tokyo_site), tokyo_site);
  EXPECT_EQ(day.sky, sky_kind::day);
  EXPECT_TRUE(day.ground.empty());
  EXPECT_FALSE(day.corona);
  ASSERT_EQ(day.path.size(), 4u);  // C1, C2, C3, C4 with their times
  EXPECT_EQ(day.path[0].label, "06:19");

  const eclipse_picture total =
      make_eclipse_picture(entry_near({2035, 9, 1}, 3, true, toyama), toyama);
  EXPECT_TRUE(total.corona);
  EXPECT_EQ(total.sky, sky_kind::night);
  bool duration = false;
  for (const std::string& line : total.lines)
    duration = duration || line == "皆既食の継続時間 1分15秒";  // PyEphem: 73.4 s
  EXPECT_TRUE(duration);
  EXPECT_NE(eclipse_svg(total, 200).find("url(#corona)"), std::string::npos);
}

// Where the horizon crosses the frame, the ground lies on the side the
// body is on when it is down: 2012-05-21 from a site near the sunrise line
// (latitude 25, the longitude found where the sun stands lowest above or
// below at maximum), and the moon rising during the lunar eclipse of
// 2026-03-03 west of Japan.
TEST(PictureSky, TheHorizonCrossesTheFrameWhereTheBodyIsLow) {
  const struct {
    civil_date from;
    int days;
    bool solar;
    double latitude, west, east;
  } cases[] = {{{2012, 5, 20}, 2, true, 25, 95, 125}, {{2026, 3, 2}, 3, false, 35, 60, 140}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.year);
    eclipse_picture best;
    double lowest = 90;
    for (double lon = c.west; lon <= c.east; lon += 0.5) {
      const eclipse_site s{"", c.latitude, lon > 180 ? lon - 360 : lon, 0};
      const eclipse_entry e = entry_near(c.from, c.days, c.solar, s);
      if (!e.local) continue;
      for (const eclipse_moment& m : e.local->moments)
        if ((m.name == "max" || m.name == "greatest") && std::abs(m.altitude) < std::abs(lowest)) {
          lowest = m.altitude;
          best = make_eclipse_picture(e, s);
        }
    }
    ASSERT_LT(std::abs(lowest), 0.3);
    ASSERT_EQ(best.horizon.size(), 2u);
    EXPECT_FALSE(best.below_horizon);
    // The body at maximum: the moon's disc (solar), or the moon's place at
    // greatest on its path (lunar).
    const picture_circle& body = c.solar ? best.discs[1] : best.path[3];
    EXPECT_EQ(inside(best.ground, body.x, body.y), lowest < 0) << lowest;
    // A sun under the horizon is never drawn on a day sky.
    if (c.solar) {
      EXPECT_EQ(best.sky == sky_kind::day, lowest > 0);
    }
  }
}

// Every label inside the frame and clear of the others, none left out, for
// pictures whose contacts crowd: the lunar eclipse of 2035-02-22 (penumbral,
// three contacts close together), 2026-03-03 (seven), the annular of 2012
// and the total of 2035 from 富山.
TEST(PictureSky, LabelsStayInsideTheFrameAndClearOfEachOther) {
  const struct {
    civil_date from;
    int days;
    bool solar;
    eclipse_site site;
  } cases[] = {{{2035, 2, 21}, 3, false, tokyo_site},
               {{2026, 3, 2}, 3, false, tokyo_site},
               {{2012, 5, 20}, 2, true, tokyo_site},
               {{2035, 9, 1}, 3, true, toyama}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.year);
    const eclipse_picture p =
        make_eclipse_picture(entry_near(c.from, c.days, c.solar, c.site), c.site);
    ASSERT_FALSE(p.path.empty());
    EXPECT_EQ(p.labels.size(), p.path.size());
    testing::expect_labels_inside_and_apart(p.labels, p.extent);
  }
}

// The moon darkens as it enters the umbra: none at P1, wholly at greatest
// of the total eclipse of 2026-03-03; the shade darker with darkness.
TEST(PictureSky, TheMoonDarkensInTheUmbra) {
  const eclipse_picture p =
      make_eclipse_picture(entry_near({2026, 3, 2}, 3, false, tokyo_site), tokyo_site);
  ASSERT_EQ(p.path.size(), 7u);
  EXPECT_NEAR(p.path[0].darkness, 0, 0.01);  // P1: touching the penumbra
  EXPECT_NEAR(p.path[3].darkness, 1, 0.01);  // greatest: inside the umbra
  EXPECT_GT(p.path[2].darkness, p.path[1].darkness);
  EXPECT_EQ(shadowed_moon_colour(0), "#f3e7c4");
  EXPECT_EQ(shadowed_moon_colour(1), "#6e2a1c");
}

}  // namespace
}  // namespace tovalin::documents
