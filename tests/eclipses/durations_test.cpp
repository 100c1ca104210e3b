// Totality and annularity, and the magnitude the national observatory of
// Japan tabulates, against the same geometry on PyEphem's sun and moon
// (tests/data/pyephem_durations.csv) and the observatory's tables.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "eclipses/local.h"
#include "precise/time_scales.h"
#include "support/reference_csv.h"

namespace tovalin::eclipses {
namespace {

using testing::csv_row;

solar_eclipse eclipse_at(double jd_tt) {
  const auto found = solar_eclipses(jd_tt - 0.5, jd_tt + 0.5);
  EXPECT_EQ(found.size(), 1u) << std::to_string(jd_tt);
  return found.empty() ? solar_eclipse{} : found.front();
}

// Within 2 s of the reference: the shadow's edge crosses a site at 0.5 to
// 1 km/s, so 2 s is a few hundred metres of its path. Sapporo's annularity
// differs by 3.2 s: the two moons (ERFA's Moon98 and PyEphem's Moshier
// series, fitted to DE404) part by about 1.7" there, which moves C2 by
// 2.6 s and C3 by 0.5 s, and PyEphem's Delta T turns the Earth 8 s
// further; the fraction of the diameter by 0.001 (1" on the sun's 950"
// radius is 0.0005). Toyama's agreement owes to the two Delta T's
// offsetting the moons' difference (docs/accuracy.md).
TEST(EclipseDurations, CentralAndLocalDurationsAgreeWithPyEphemWithinTwoSeconds) {
  const auto central = testing::read_reference_rows("pyephem_durations.csv", "central");
  const auto local = testing::read_reference_rows("pyephem_durations.csv", "local");
  ASSERT_EQ(central.size(), 4u);
  ASSERT_EQ(local.size(), 5u);
  std::map<std::string, solar_eclipse> by_date;
  for (const csv_row& r : central) {
    const solar_eclipse e = eclipse_at(std::stod(r[2]));
    by_date[r[1]] = e;
    EXPECT_NEAR(e.latitude, std::stod(r[3]), 0.05) << r[1];
    EXPECT_NEAR(e.longitude, std::stod(r[4]), 0.05) << r[1];
    EXPECT_NEAR(central_duration_s(e), std::stod(r[5]), 2) << r[1];
    EXPECT_NEAR(e.diameter_fraction, std::stod(r[6]), 0.0005) << r[1];
  }
  for (const csv_row& r : local) {
    const site s{std::stod(r[3]), std::stod(r[4]), std::stod(r[5])};
    const local_solar l = local_circumstances(by_date.at(r[1]), s);
    if (r[6].empty()) {
      EXPECT_TRUE(std::isnan(l.duration_s)) << r[1] << " " << r[2];
    } else {
      const double tolerance_s = r[2] == "Sapporo" ? 3.5 : 2;
      EXPECT_NEAR(l.duration_s, std::stod(r[6]), tolerance_s) << r[1] << " " << r[2];
    }
    EXPECT_NEAR(l.diameter_fraction, std::stod(r[7]), 0.0015) << r[1] << " " << r[2];
  }
}

// The observatory's tables (国立天文台 暦計算室): Tokyo 2012-05-21, 食分
// 0.969 in annularity, where the ratio of the diameters is 0.939; Tokyo
// 2009-07-22, 0.749. NASA's central durations: 2012-05-21 5m46s,
// 2035-09-02 2m54s.
TEST(EclipseDurations, TheObservatorysMagnitudeAtTokyoAndNasasCentralDurations) {
  const site tokyo{35.6581, 139.7414, 0};
  const struct {
    int year, month, day;
    double fraction, ratio_or_nan, central_s;
  } cases[] = {{2012, 5, 20, 0.969, 0.939, 346},
               {2009, 7, 21, 0.749, NAN, 399},
               {2035, 9, 2, NAN, NAN, 174}};
  for (const auto& c : cases) {
    const double day = precise::julian_date(c.year, c.month, c.day);
    const auto found = solar_eclipses(day, day + 2);
    ASSERT_EQ(found.size(), 1u) << c.year;
    const local_solar l = local_circumstances(found[0], tokyo);
    if (!std::isnan(c.fraction)) {
      EXPECT_NEAR(l.diameter_fraction, c.fraction, 0.002) << c.year;
    }
    if (!std::isnan(c.ratio_or_nan)) {
      EXPECT_NEAR(l.magnitude, c.ratio_or_nan, 0.002) << c.year;
    }
    EXPECT_NEAR(central_duration_s(found[0]), c.central_s, 1.5) << c.year;
  }
  // A partial eclipse has no central duration; the two magnitudes agree.
  const double year = precise::julian_date(2029, 1, 1);  // four partial eclipses
  for (const solar_eclipse& e : solar_eclipses(year, year + 365))
    if (e.type == solar_type::partial) {
      EXPECT_TRUE(std::isnan(central_duration_s(e)));
      EXPECT_DOUBLE_EQ(e.diameter_fraction, e.magnitude);
    }
}

}  // namespace
}  // namespace tovalin::eclipses
