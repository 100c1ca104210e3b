// The eclipse pictures' geometry against what the discs must show: the
// magnitudes the local and global circumstances give, the contacts where
// the discs touch, the moon's path west to east.
//
// The eclipses (NASA's Five Millennium Canon): the annular eclipse of
// 2012-05-21, annular in Tokyo (maximum 07:34 JST by the national
// observatory); the partial solar eclipse of 2019-01-06, partial in Tokyo;
// the annular eclipse of 2026-02-17 over Antarctica; the total solar
// eclipse of 2026-08-12, seen from Europe and the Arctic, not from Japan; the total lunar eclipse
// of 2026-03-03 (gamma -0.38, the moon passing south of the axis) in the evening in Japan; the
// partial lunar eclipse of 2026-08-28 (greatest 04:13 UT), with the moon below Tokyo's horizon.

#include "documents/eclipse_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovalin::documents {
namespace {

const eclipse_site tokyo{"東京", 35.6895, 139.6917, 0};

eclipse_entry only_eclipse(civil_date from, civil_date to, bool solar) {
  eclipse_request r;
  r.site = tokyo;
  r.from = from;
  r.to = to;
  r.solar = solar;
  r.lunar = !solar;
  const eclipse_document doc = almanac::eclipses_in(r);
  EXPECT_EQ(doc.eclipses.size(), 1u);
  return doc.eclipses.at(0);
}

double distance(const picture_circle& c) {
  return std::hypot(c.x, c.y);
}

TEST(eclipse_picture, solar_discs_show_the_local_magnitude) {
  struct solar_case {
    const char* name;
    civil_date from;
    bool annular;
  } cases[] = {{"2012 annular", {2012, 5, 20}, true}, {"2019 partial", {2019, 1, 5}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const civil_date to{c.from.year, c.from.month, c.from.day + 2};
    const eclipse_entry e = only_eclipse(c.from, to, true);
    const eclipse_picture p = make_eclipse_picture(e, tokyo);
    ASSERT_TRUE(p.solar);
    ASSERT_EQ(p.discs.size(), 2u);
    EXPECT_EQ(p.discs[0].radius, 1);
    const picture_circle& moon = p.discs[1];
    const double d = distance(moon);
    if (c.annular) {
      // Wholly inside the sun, the magnitude the ratio of the diameters.
      EXPECT_LT(d + moon.radius, 1);
      EXPECT_NEAR(moon.radius, e.local->magnitude, 0.002);
    } else {
      // The fraction of the sun's diameter covered.
      EXPECT_GT(d + moon.radius, 1);
      EXPECT_NEAR((1 + moon.radius - d) / 2, e.local->magnitude, 0.003);
    }
    for (const picture_circle& disc : p.discs) {
      EXPECT_LE(std::abs(disc.x) + disc.radius, p.extent);
      EXPECT_LE(std::abs(disc.y) + disc.radius, p.extent);
    }
  }
}

TEST(eclipse_picture, solar_discs_stand_as_seen_facing_the_sun_with_the_zenith_up) {
  // PyEphem 4.1.4 at the local maximum of 2019-01-06 (01:05:44 UT), Tokyo,
  // elevation 0, pressure 0: the sun's and the moon's topocentric altitude
  // and azimuth, the moon's direction projected on the plane facing the
  // sun (up toward the zenith, right toward rising azimuth), over the tangent of
  // the sun's radius: right -0.4958, up 0.9550; the moon's radius 0.9203.
  const eclipse_picture p =
      make_eclipse_picture(only_eclipse({2019, 1, 5}, {2019, 1, 7}, true), tokyo);
  ASSERT_EQ(p.discs.size(), 2u);
  EXPECT_NEAR(p.discs[1].x, -0.4958, 0.01);
  EXPECT_NEAR(-p.discs[1].y, 0.9550, 0.01);
  EXPECT_NEAR(p.discs[1].radius, 0.9203, 0.002);
}

TEST(eclipse_picture, solar_lines_give_the_local_times) {
  const eclipse_picture p =
      make_eclipse_picture(only_eclipse({2012, 5, 20}, {2012, 5, 22}, true), tokyo);
  EXPECT_EQ(p.title, "2012年5月21日 金環日食");
  ASSERT_GE(p.lines.size(), 5u);
  EXPECT_EQ(p.lines[0].substr(0, std::string("食の始め 06:1").size()), "食の始め 06:1");
  EXPECT_EQ(p.lines[1].substr(0, std::string("金環食の始め 07:3").size()), "金環食の始め 07:3");
  EXPECT_EQ(p.lines[2].substr(0, std::string("食の最大 07:3").size()), "食の最大 07:3");
}

TEST(eclipse_picture, a_solar_eclipse_the_site_misses_says_so) {
  // 2026-02-17: the penumbra never reaches Tokyo; 2026-08-12: the moon
  // covers the sun as seen from Tokyo, but under its horizon (02:46 JST).
  const struct {
    civil_date from;
    std::size_t discs;
    const char* last_line;
  } cases[] = {{{2026, 2, 16}, 1, "この地点では食は起こりません"},
               {{2026, 8, 12}, 2, "この地点では見られません"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.month);
    const civil_date to{c.from.year, c.from.month, c.from.day + 2};
    const eclipse_picture p = make_eclipse_picture(only_eclipse(c.from, to, true), tokyo);
    EXPECT_EQ(p.discs.size(), c.discs);
    ASSERT_FALSE(p.lines.empty());
    EXPECT_EQ(p.lines.back(), c.last_line);
  }
}

TEST(eclipse_picture, lunar_path_crosses_the_shadow_where_the_contacts_say) {
  const eclipse_entry e = only_eclipse({2026, 3, 2}, {2026, 3, 5}, false);
  const eclipse_picture p = make_eclipse_picture(e, tokyo);
  ASSERT_FALSE(p.solar);
  ASSERT_EQ(p.discs.size(), 2u);
  const double penumbra = p.discs[0].radius;
  const double umbra = p.discs[1].radius;
  ASSERT_EQ(p.path.size(), 7u);  // a total eclipse: P1 U1 U2 greatest U3 U4 P4
  const double k = p.path[0].radius;
  const double touching[] = {penumbra + k, umbra + k, umbra - k,   -1,
                             umbra - k,    umbra + k, penumbra + k};
  for (std::size_t i = 0; i < p.path.size(); ++i) {
    SCOPED_TRACE(p.path[i].label);
    // The shadow's radii are taken at greatest; they change by a few
    // thousandths of an Earth radius over the eclipse.
    if (touching[i] > 0) {
      EXPECT_NEAR(distance(p.path[i]), touching[i], 0.01);
    }
  }
  // The canon's figures (gamma -0.3765, umbral magnitude 1.1507) to its
  // agreement with the catalogue (tests/eclipses/nasa_canon_test.cpp).
  EXPECT_NEAR(e.gamma, -0.3765, 0.001);
  EXPECT_NEAR(e.magnitude, 1.1507, 0.002);
  const picture_circle& greatest = p.path[3];
  EXPECT_EQ(greatest.label, "最大");
  EXPECT_NEAR(distance(greatest), std::abs(e.gamma), 0.002);
  EXPECT_EQ(greatest.y > 0, e.gamma < 0);  // south of the axis is down
  EXPECT_NEAR((umbra + k - distance(greatest)) / (2 * k), e.magnitude, 0.003);
  // The moon comes in from the west (right) and leaves to the east.
  EXPECT_GT(p.path.front().x, penumbra * 0.5);
  EXPECT_LT(p.path.back().x, -penumbra * 0.5);
  EXPECT_TRUE(greatest.visible);  // 20:33 JST, the moon up in the east
  EXPECT_GE(p.extent, penumbra);
}

TEST(eclipse_picture, lunar_contacts_below_the_horizon_are_marked) {
  const eclipse_picture p =
      make_eclipse_picture(only_eclipse({2026, 8, 27}, {2026, 8, 30}, false), tokyo);
  ASSERT_EQ(p.path.size(), 5u);  // partial: no U2, U3
  for (const picture_circle& c : p.path) EXPECT_FALSE(c.visible) << c.label;
  EXPECT_EQ(p.lines.back(), "この地点では見られません");
}

TEST(eclipse_picture, svg_draws_every_circle) {
  const eclipse_picture p =
      make_eclipse_picture(only_eclipse({2026, 3, 2}, {2026, 3, 5}, false), tokyo);
  const std::string svg = eclipse_svg(p, 240);
  std::size_t circles = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos;
       at = svg.find("<circle", at + 1))
    ++circles;
  EXPECT_EQ(circles, p.discs.size() + p.path.size());
  EXPECT_EQ(svg.rfind("</svg>"), svg.size() - 6);
}

}  // namespace
}  // namespace tovalin::documents
