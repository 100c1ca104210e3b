// The catalogue against rows of NASA's Five Millennium Canons
// (tests/data/nasa_canon_eclipses.csv, see tests/data/README.md): an
// independent ephemeris (VSOP87 and ELP-2000/82) and independent code, with
// the same definitions of the types, gamma and the magnitudes, Danjon's
// shadow among them. The rows hold the edge cases of the definitions: the
// partial eclipse of 1958-05-03 with an umbral magnitude of 0.0092, the
// penumbral ones of 1988-03-03 (-0.0017) and 2027-07-18 (penumbral
// magnitude 0.0014), the total of 2015-04-04 (1.0008), the hybrid of
// 1912-04-17 (1.0003) and eclipses whose axis misses the Earth.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "eclipses/lunar.h"
#include "eclipses/solar.h"
#include "precise/time_scales.h"
#include "support/reference_csv.h"

namespace tovalin::eclipses {
namespace {

using testing::csv_row;

// The canon prints seconds of TD, gamma and magnitudes to 4 decimals; the
// two ephemerides differ by up to 20 s in greatest eclipse (17 s seen),
// 0.0008 in gamma and 0.0012 in a magnitude.
constexpr double canon_greatest_tolerance_s = 30;
constexpr double canon_gamma_tolerance = 0.001;
constexpr double canon_magnitude_tolerance = 0.002;

// The TT Julian date of a row's date ("1958-05-03") and TD ("12:13:29").
double greatest_of(const csv_row& r) {
  int year = 0, month = 0, day = 0, h = 0, m = 0, s = 0;
  std::sscanf(r[1].c_str(), "%d-%d-%d", &year, &month, &day);
  std::sscanf(r[2].c_str(), "%d:%d:%d", &h, &m, &s);
  return precise::julian_date(year, month, day) +
         (h * 3600 + m * 60 + s) / precise::seconds_per_day;
}

// Checks one row's figures and keeps the largest differences for the report.
struct comparison {
  const char* kind;
  double seconds = 0, gamma = 0, magnitude = 0;

  void check(const csv_row& r, double ours_jd, double d_gamma, double d_magnitude) {
    const double apart_s = std::abs(ours_jd - greatest_of(r)) * precise::seconds_per_day;
    EXPECT_LT(apart_s, canon_greatest_tolerance_s) << kind << " " << r[1];
    EXPECT_LT(std::abs(d_gamma), canon_gamma_tolerance) << kind << " " << r[1];
    EXPECT_LT(std::abs(d_magnitude), canon_magnitude_tolerance) << kind << " " << r[1];
    seconds = std::max(seconds, apart_s);
    gamma = std::max(gamma, std::abs(d_gamma));
    magnitude = std::max(magnitude, std::abs(d_magnitude));
  }
  ~comparison() {
    std::printf("largest difference from the %s canon: %.1f s, gamma %.5f, magnitude %.5f\n", kind,
                seconds, gamma, magnitude);
  }
};

TEST(EclipsesAgainstNasaCanon, EveryLunarRowIsFoundWithItsTypeGammaAndMagnitudes) {
  const auto rows = testing::read_reference_rows("nasa_canon_eclipses.csv", "lunar");
  ASSERT_EQ(rows.size(), 27u);
  comparison lunar{"lunar"};
  for (const csv_row& r : rows) {
    const double theirs = greatest_of(r);
    const auto found = lunar_eclipses(theirs - 0.5, theirs + 0.5);
    ASSERT_EQ(found.size(), 1u) << r[1];
    const lunar_eclipse& e = found.front();
    EXPECT_STREQ(lunar_type_name(e.type), r[3].c_str()) << r[1];
    const double d_penumbral = e.penumbral_magnitude - std::stod(r[5]);
    const double d_umbral = e.umbral_magnitude - std::stod(r[6]);
    lunar.check(r, e.greatest, e.gamma - std::stod(r[4]),
                std::max(std::abs(d_penumbral), std::abs(d_umbral)));
  }
}

TEST(EclipsesAgainstNasaCanon, EverySolarRowIsFoundWithItsTypeGammaAndMagnitude) {
  const auto rows = testing::read_reference_rows("nasa_canon_eclipses.csv", "solar");
  ASSERT_EQ(rows.size(), 48u);
  comparison solar{"solar"};
  for (const csv_row& r : rows) {
    const double theirs = greatest_of(r);
    const auto found = solar_eclipses(theirs - 0.5, theirs + 0.5);
    ASSERT_EQ(found.size(), 1u) << r[1];
    const solar_eclipse& e = found.front();
    EXPECT_STREQ(solar_type_name(e.type), r[3].c_str()) << r[1];
    solar.check(r, e.greatest_tt, e.gamma - std::stod(r[4]), e.magnitude - std::stod(r[5]));
  }
}

}  // namespace
}  // namespace tovalin::eclipses
