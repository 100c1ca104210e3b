// The eclipses against the same geometry on PyEphem's sun and moon
// (tests/data/pyephem_eclipses.csv, see tests/data/README.md): an
// independent ephemeris, precession, nutation and sidereal time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eclipses/local.h"
#include "support/reference_csv.h"

namespace tovalin::eclipses {
namespace {

using testing::csv_row;

constexpr double greatest_tolerance_s = 60;
constexpr double contact_tolerance_s = 30;
constexpr double magnitude_tolerance = 0.005;
constexpr double gamma_tolerance = 0.001;

// The table's rows of one kind; a row lost from the table fails here.
std::vector<csv_row> rows_of(const std::string& kind, std::size_t expected) {
  std::vector<csv_row> rows = testing::read_reference_rows("pyephem_eclipses.csv", kind);
  EXPECT_EQ(rows.size(), expected) << kind;
  return rows;
}

// The reference's instant (TT Julian date), or NaN for an empty field.
double instant(const std::string& field) {
  return field.empty() ? no_contact : std::stod(field);
}

// Seconds between two instants that must both exist or both be absent.
double seconds_apart(double ours, double theirs) {
  if (std::isnan(ours) != std::isnan(theirs)) return INFINITY;
  return std::isnan(ours) ? 0 : std::abs(ours - theirs) * 86400;
}

solar_eclipse solar_near(double jd_tt) {
  const auto found = solar_eclipses(jd_tt - 0.5, jd_tt + 0.5);
  EXPECT_EQ(found.size(), 1u) << std::to_string(jd_tt);
  return found.empty() ? solar_eclipse{} : found.front();
}

TEST(EclipsesAgainstPyEphem, SolarGreatestEclipseAndGammaAgree) {
  double worst_s = 0, worst_gamma = 0;
  for (const csv_row& r : rows_of("solar", 10)) {
    const solar_eclipse e = solar_near(instant(r[2]));
    worst_s = std::max(worst_s, seconds_apart(e.greatest_tt, instant(r[2])));
    worst_gamma = std::max(worst_gamma, std::abs(e.gamma - std::stod(r[3])));
  }
  EXPECT_LT(worst_s, greatest_tolerance_s);
  EXPECT_LT(worst_gamma, gamma_tolerance);
}

TEST(EclipsesAgainstPyEphem, SolarLocalContactsAndMagnitudeAgree) {
  double worst_s = 0, worst_magnitude = 0;
  for (const csv_row& r : rows_of("solar_local", 13)) {
    const site s{std::stod(r[3]), std::stod(r[4]), std::stod(r[5])};
    const local_solar l = local_circumstances(solar_near(instant(r[8])), s);
    const local_contact* ours[] = {&l.c1, &l.c2, &l.maximum, &l.c3, &l.c4};
    for (int i = 0; i < 5; ++i) {
      const double apart = seconds_apart(ours[i]->jd_tt, instant(r[6 + i]));
      EXPECT_LT(apart, contact_tolerance_s) << r[1] << " " << r[2] << " contact " << i;
      worst_s = std::max(worst_s, apart);
    }
    worst_magnitude = std::max(worst_magnitude, std::abs(l.magnitude - std::stod(r[11])));
  }
  EXPECT_LT(worst_magnitude, magnitude_tolerance);
  RecordProperty("worst_contact_s", std::to_string(worst_s));
}

TEST(EclipsesAgainstPyEphem, LunarContactsAndMagnitudesAgree) {
  for (const csv_row& r : rows_of("lunar", 10)) {
    const double greatest = instant(r[5]);
    const auto found = lunar_eclipses(greatest - 0.5, greatest + 0.5);
    ASSERT_EQ(found.size(), 1u) << r[1];
    const lunar_eclipse& e = found.front();
    const double ours[] = {e.p1, e.u1, e.u2, e.greatest, e.u3, e.u4, e.p4};
    // A grazing eclipse (2060-11-08, penumbral magnitude 0.03) meets the
    // shadow's edge almost along it: the ephemerides' few arcseconds become
    // a minute, so its P1 and P4 get a wider bound.
    const double p_tolerance = e.penumbral_magnitude < 0.05 ? 90 : contact_tolerance_s;
    const double tolerances[] = {p_tolerance,         contact_tolerance_s, contact_tolerance_s,
                                 contact_tolerance_s, contact_tolerance_s, contact_tolerance_s,
                                 p_tolerance};
    for (int i = 0; i < 7; ++i)
      EXPECT_LT(seconds_apart(ours[i], instant(r[2 + i])), tolerances[i])
          << r[1] << " contact " << i;
    EXPECT_NEAR(e.umbral_magnitude, std::stod(r[9]), magnitude_tolerance) << r[1];
    EXPECT_NEAR(e.penumbral_magnitude, std::stod(r[10]), magnitude_tolerance) << r[1];
  }
}

}  // namespace
}  // namespace tovalin::eclipses
