#include <gtest/gtest.h>

#include <map>
#include <string>

#include "eclipses/lunar.h"
#include "eclipses/solar.h"
#include "precise/time_scales.h"

namespace tovalin::eclipses {
namespace {

const double from_2001 = precise::julian_date(2001, 1, 1);
const double to_2101 = precise::julian_date(2101, 1, 1);

// NASA's Five Millennium Canons list for 2001-2100: 224 solar eclipses (77
// partial, 72 annular, 68 total, 7 hybrid) and 228 lunar ones (86
// penumbral, 57 partial, 85 total).
TEST(EclipseCatalogue, SolarCountsByTypeMatchNasaFor2001To2100) {
  std::map<std::string, int> n;
  for (const solar_eclipse& e : solar_eclipses(from_2001, to_2101)) ++n[solar_type_name(e.type)];
  EXPECT_EQ(n["partial"], 77);
  EXPECT_EQ(n["annular"], 72);
  EXPECT_EQ(n["total"], 68);
  EXPECT_EQ(n["hybrid"], 7);
}

TEST(EclipseCatalogue, LunarCountsByTypeMatchNasaFor2001To2100) {
  std::map<std::string, int> n;
  for (const lunar_eclipse& e : lunar_eclipses(from_2001, to_2101)) ++n[lunar_type_name(e.type)];
  EXPECT_EQ(n["penumbral"], 86);
  EXPECT_EQ(n["partial"], 57);
  EXPECT_EQ(n["total"], 85);
}

}  // namespace
}  // namespace tovalin::eclipses
