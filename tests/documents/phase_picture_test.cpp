// The outline of the moon's lit part and its SVG path: the shape at the key
// fractions, the area and the side over a sweep.

#include "documents/phase_picture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "documents/svg.h"
#include "text/number_text.h"

namespace tovalin::documents {
namespace {

using op = path_command::op;

// The outline as a polygon: arcs cut into short chords.
std::vector<std::pair<double, double>> polygon_of(const std::vector<path_command>& path) {
  std::vector<std::pair<double, double>> points;
  for (const path_command& c : path) {
    if (c.kind == op::move_to || c.kind == op::line_to) points.emplace_back(c.x, c.y);
    if (c.kind != op::arc_to) continue;
    constexpr int steps = 2000;
    for (int i = 1; i <= steps; ++i) {
      const double deg = c.start_deg + c.sweep_deg * i / steps;
      // Counter-clockwise on a page whose y grows downward.
      points.emplace_back(c.rx * std::cos(deg * M_PI / 180), -c.ry * std::sin(deg * M_PI / 180));
    }
  }
  return points;
}

// Area (shoelace) and the x of the centroid.
std::pair<double, double> area_and_centre_x(const std::vector<path_command>& path) {
  const auto p = polygon_of(path);
  double twice_area = 0, cx = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto [x0, y0] = p[i];
    const auto [x1, y1] = p[(i + 1) % p.size()];
    const double cross = x0 * y1 - x1 * y0;
    twice_area += cross;
    cx += (x0 + x1) * cross;
  }
  return {std::abs(twice_area) / 2, cx / (3 * twice_area)};
}

TEST(PhasePicture, KeyFractionsGiveTheirTerminators) {
  struct key_case {
    double fraction;
    const char* right_side_path;  // as SVG path data
  };
  // The limb from the top through the right (clockwise: sweep flag 1),
  // then the terminator back up: through the right for a crescent (sweep
  // flag 0), straight at the quarter, through the left when gibbous.
  const key_case cases[] = {
      {0, ""},  // new moon: nothing lit
      {0.25, "M0 -1A1 1 0 0 1 0 1A0.5 1 0 0 0 0 -1Z"},
      {0.5, "M0 -1A1 1 0 0 1 0 1L0 -1Z"},
      {0.75, "M0 -1A1 1 0 0 1 0 1A0.5 1 0 0 1 0 -1Z"},
      {1, "M0 -1A1 1 0 0 1 0 1A1 1 0 0 1 0 -1Z"},    // the whole circle
      {-0.1, ""},                                    // taken as 0
      {1.5, "M0 -1A1 1 0 0 1 0 1A1 1 0 0 1 0 -1Z"},  // taken as 1
  };
  for (const key_case& c : cases) {
    EXPECT_EQ(svg_path_data(lit_outline(c.fraction, limb_side::right)), c.right_side_path)
        << c.fraction;
  }
  // The left side is the mirror image: every sweep reversed.
  EXPECT_EQ(svg_path_data(lit_outline(0.25, limb_side::left)),
            "M0 -1A1 1 0 0 0 0 1A0.5 1 0 0 1 0 -1Z");
  EXPECT_EQ(svg_path_data(lit_outline(0.25, limb_side::right), 2, 10, 20),
            "M10 18A2 2 0 0 1 10 22A1 2 0 0 0 10 18Z");
}

TEST(PhasePicture, LitAreaIsTheFractionOfTheDiskOnTheBrightSide) {
  for (const limb_side side : {limb_side::right, limb_side::left}) {
    for (int i = 1; i <= 20; ++i) {
      const double k = i / 20.0;
      const auto [area, centre_x] = area_and_centre_x(lit_outline(k, side));
      EXPECT_NEAR(area, k * M_PI, 1e-5) << k;
      if (k < 1) {
        EXPECT_EQ(centre_x > 0, side == limb_side::right) << k;
      }
    }
  }
}

TEST(PhasePicture, BrightLimbTurnsWithHemisphereAndPhase) {
  EXPECT_EQ(bright_limb_side(true, 35.7), limb_side::right);
  EXPECT_EQ(bright_limb_side(false, 35.7), limb_side::left);
  EXPECT_EQ(bright_limb_side(true, -33.9), limb_side::left);
  EXPECT_EQ(bright_limb_side(false, -33.9), limb_side::right);
  EXPECT_EQ(bright_limb_side(true, 0), limb_side::right);
}

TEST(PhasePicture, SvgNumbersAreShortAndLocaleFree) {
  EXPECT_EQ(dot_decimals_trimmed(0.5, 3), "0.5");
  EXPECT_EQ(dot_decimals_trimmed(2, 3), "2");
  EXPECT_EQ(dot_decimals_trimmed(1.23456, 3), "1.235");
  EXPECT_EQ(dot_decimals_trimmed(-0.0001, 3), "0");
  EXPECT_EQ(dot_decimals_trimmed(-12.5, 3), "-12.5");
  const std::string svg = phase_svg(0, limb_side::right, "4mm");
  EXPECT_EQ(svg.find("<path"), std::string::npos) << "a new moon has no lit part";
  EXPECT_NE(phase_svg(0.5, limb_side::right, "4mm").find("d=\"M0 -1A1 1 0 0 1 0 1L0 -1Z\""),
            std::string::npos);
}

}  // namespace
}  // namespace tovalin::documents
