// Japanese bearing texts of azimuths.

#include "text/bearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tovalin {
namespace {

struct bearing_case {
  double az;
  const char* text;  // after the leading ideographic space
};

TEST(BearingText, NamesPrincipalDirectionsAndAnglesFromTheNearerCardinal) {
  // The angle counts from the nearer cardinal towards the other one: 45.6 lies 90 - 45.6 = 44.4
  // from east, towards north. Within half a degree of a principal direction, ends included, its
  // name stands alone, so 44.5 and 45.5 are both 北東 but 45.6 is not. The brackets repeat the
  // azimuth as given, to one decimal, so -10 is named like 350 yet shows [-10.0].
  const bearing_case cases[] = {
      {0, "北 [0.0]"},
      {0.4, "北 [0.4]"},
      {0.5, "北 [0.5]"},
      {0.6, "北 → 0.6度 → 東 [0.6]"},
      {10, "北 → 10.0度 → 東 [10.0]"},
      {44.5, "北東 [44.5]"},
      {44.6, "北東 [44.6]"},
      {45, "北東 [45.0]"},
      {45.5, "北東 [45.5]"},
      {45.6, "東 → 44.4度 → 北 [45.6]"},
      {50, "東 → 40.0度 → 北 [50.0]"},
      {89.7, "東 [89.7]"},
      {90, "東 [90.0]"},
      {123.4, "東 → 33.4度 → 南 [123.4]"},
      {135.2, "南東 [135.2]"},
      {170, "南 → 10.0度 → 東 [170.0]"},
      {200, "南 → 20.0度 → 西 [200.0]"},
      {260, "西 → 10.0度 → 南 [260.0]"},
      {300, "西 → 30.0度 → 北 [300.0]"},
      {350, "北 → 10.0度 → 西 [350.0]"},
      {359.7, "北 [359.7]"},
      {359.97, "北 [360.0]"},
      {360, "北 [360.0]"},
      {370, "北 → 35.0度 → 西 [370.0]"},  // the last row counts back from 405
      // Outside the table: named by the direction reduced to [0, 360).
      {-0.0, "北 [0.0]"},
      {-10, "北 → 10.0度 → 西 [-10.0]"},
      {-0.01, "北 [0.0]"},
      {450, "東 [450.0]"},
      {NAN, "[NAN]"},
      {INFINITY, "[INF]"},
      {-INFINITY, "[-INF]"},
  };
  for (const bearing_case& c : cases) {
    EXPECT_EQ(bearing_text(c.az), std::string("\u3000") + c.text) << c.az;
  }
}

TEST(BearingText, EveryAzimuthGivesAWellFormedText) {
  // Covers five full turns, negative ones included, in steps that mostly fall between the tenths
  // shown.
  for (double az = -720; az < 1080; az += 0.0731) {
    const std::string text = bearing_text(az);
    // rfind from position 0 can match only at the start. This assertion also proves the text
    // non-empty before back() is called.
    ASSERT_EQ(text.rfind("\u3000", 0), 0u) << az;
    ASSERT_EQ(text.back(), ']') << az;
  }
}

}  // namespace
}  // namespace tovalin
