// The moon's distance, perigees and apogees against PyEphem's
// (tests/data/pyephem_eclipses.csv) and published figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "eclipses/moon_distance.h"
#include "precise/time_scales.h"
#include "support/reference_csv.h"

namespace tovalin::eclipses {
namespace {

// The moon's distance has a flat extremum: an error of 20 km in the
// ephemeris moves the instant by up to an hour near apogee, where the
// distance changes slowest; the distances agree to the ephemeris's 20 km.
constexpr double apsis_time_tolerance_days = 0.06;
constexpr double apsis_distance_tolerance_km = 25;

TEST(MoonDistance, PerigeesAndApogeesOfAYearMatchPyEphem) {
  const auto rows = testing::read_reference_rows("pyephem_eclipses.csv", "apsis");
  ASSERT_EQ(rows.size(), 106u);  // 1901, 2016, 2026 and 2099
  std::map<int, std::vector<apsis>> reference;
  for (const testing::csv_row& r : rows)
    reference[std::stoi(r[1])].push_back({r[2] == "perigee", std::stod(r[3]), std::stod(r[4])});
  ASSERT_EQ(reference.size(), 4u);
  for (const auto& [year, theirs] : reference) {
    const auto ours =
        apsides(precise::julian_date(year, 1, 1), precise::julian_date(year + 1, 1, 1));
    ASSERT_EQ(ours.size(), theirs.size()) << year;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(ours[i].perigee, theirs[i].perigee) << year << " " << i;
      EXPECT_NEAR(ours[i].jd_tt, theirs[i].jd_tt, apsis_time_tolerance_days) << year << " " << i;
      EXPECT_NEAR(ours[i].distance_km, theirs[i].distance_km, apsis_distance_tolerance_km)
          << year << " " << i;
    }
  }
}

// The perigee of 2016-11-14, the nearest since 1948, was published as
// 356 509 km; the full moon of that day was the year's nearest.
TEST(MoonDistance, NearestFullMoonOf2016IsNovember14th) {
  const double from = precise::julian_date(2016, 1, 1);
  const full_moon_extremes x = full_moon_distances(from, precise::julian_date(2017, 1, 1));
  EXPECT_NEAR(x.nearest.jd_tt, precise::julian_date(2016, 11, 14) + 0.6, 0.1);
  EXPECT_LT(x.nearest.distance_km, 357000);
  EXPECT_GT(x.farthest.distance_km, 404000);
  const auto year = apsides(from, precise::julian_date(2017, 1, 1));
  const auto nearest = std::min_element(
      year.begin(), year.end(),
      [](const apsis& a, const apsis& b) { return a.distance_km < b.distance_km; });
  EXPECT_NEAR(nearest->distance_km, 356509, 20);
  EXPECT_NEAR(moon_diameter_deg(nearest->jd_tt),
              2 * std::asin(1738.1 / 356509) * 180 / 3.14159265358979, 0.0005);
}

}  // namespace
}  // namespace tovalin::eclipses
