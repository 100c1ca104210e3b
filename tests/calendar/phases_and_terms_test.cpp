#include <gtest/gtest.h>

#include <cmath>

#include "calendar/lunar_phases.h"
#include "calendar/solar_terms.h"
#include "calendar_fixture.h"
#include "precise/positions.h"
#include "support/reference_csv.h"

namespace tovalin::calendar {
namespace {

using testing::jst;
using testing::seconds_between;

// PyEphem's instants (tests/data/pyephem_calendar.csv) on the TT scale, so
// that neither model of Delta T enters: the target of 30 s is the two
// theories' difference.
TEST(SolarTermsAndPhases, AgreeWithPyEphemWithin30Seconds) {
  double worst_term = 0, worst_phase = 0;
  const auto rows = tovalin::testing::read_reference_csv("pyephem_calendar.csv");
  // 8 years of 24 terms; 4 years of 49 or 50 principal phases.
  ASSERT_EQ(rows.size(), 192u + 197u);
  std::size_t terms = 0;
  for (const auto& r : rows) {
    const int year = std::stoi(r[1]);
    const int angle = std::stoi(r[2]);
    const double expected = std::stod(r[3]);
    double ours = 0;
    if (r[0] == "term") {
      ++terms;
      ours = time::moment{solar_term_in_year(year, angle)}.jd_tt();
    } else {
      const instant guess = time::moment::from_jd_tt(expected + 0.7).utc();  // off by most of a day
      ours = time::moment{moon_reaches(angle, guess)}.jd_tt();
    }
    const double seconds = std::fabs(ours - expected) * 86400;
    EXPECT_LT(seconds, 30) << r[0] << " " << year << " " << angle;
    (r[0] == "term" ? worst_term : worst_phase) =
        std::max(r[0] == "term" ? worst_term : worst_phase, seconds);
  }
  EXPECT_EQ(terms, 192u);
  std::printf("largest difference from PyEphem: terms %.1f s, phases %.1f s\n", worst_term,
              worst_phase);
}

// 暦要項 of 2008 (平成20年), the National Astronomical Observatory of Japan,
// as the gazette gave it on 2007-02-01 (reported in 私大教連 newspaper No.
// 2269): JST to the minute. Its Delta T was a prediction, ours observed.
TEST(SolarTerms, AgreeWithThe2008AlmanacWithinAMinute) {
  struct {
    int longitude;
    unsigned month, day;
    int hour, minute;
  } const published[] = {
      {285, 1, 6, 8, 25},   {300, 1, 21, 1, 44},  {315, 2, 4, 20, 0},  {330, 2, 19, 15, 50},
      {345, 3, 5, 13, 59},  {0, 3, 20, 14, 48},   {15, 4, 4, 18, 46},  {30, 4, 20, 1, 51},
      {45, 5, 5, 12, 3},    {60, 5, 21, 1, 1},    {75, 6, 5, 16, 12},  {90, 6, 21, 8, 59},
      {105, 7, 7, 2, 27},   {120, 7, 22, 19, 55}, {135, 8, 7, 12, 16}, {150, 8, 23, 3, 2},
      {165, 9, 7, 15, 14},  {180, 9, 23, 0, 45},  {195, 10, 8, 6, 57}, {210, 10, 23, 10, 9},
      {225, 11, 7, 10, 11}, {240, 11, 22, 7, 44}, {255, 12, 7, 3, 2},  {270, 12, 21, 21, 4},
  };
  const std::vector<solar_term> terms = solar_terms_of_year(2008);
  ASSERT_EQ(terms.size(), 24u);
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const auto& p = published[i];
    EXPECT_EQ(terms[i].longitude, p.longitude);
    EXPECT_LE(std::fabs(seconds_between(terms[i].at, jst(2008, p.month, p.day, p.hour, p.minute))),
              60)
        << solar_term_at(p.longitude).name.ja;
  }
}

// The terms by the sun's longitude from 春分 at 0, every 15 degrees (the
// National Astronomical Observatory of Japan, 暦Wiki 「二十四節気」); the
// principal terms (中気) stand at the multiples of 30.
TEST(SolarTerms, EachNameBelongsToItsLongitude) {
  const char* const from_vernal_equinox[24] = {
      "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑",
      "大暑", "立秋", "処暑", "白露", "秋分", "寒露", "霜降", "立冬",
      "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄",
  };
  for (int i = 0; i < 24; ++i) {
    const int longitude = 15 * i;
    const solar_term_info& term = solar_term_at(longitude);
    EXPECT_EQ(term.longitude, longitude);
    EXPECT_STREQ(term.name.ja, from_vernal_equinox[i]) << longitude;
    EXPECT_EQ(term.principal, longitude % 30 == 0) << from_vernal_equinox[i];
  }
  // The year's order, from 小寒.
  for (std::size_t k = 0; k < 24; ++k) {
    EXPECT_EQ(solar_term_table()[k].longitude, static_cast<int>(285 + 15 * k) % 360) << k;
  }
}

// At each instant found the sun's apparent longitude (IAU 2000A nutation,
// not the search's 2000B) is the term's: within 1e-5 degrees, under a
// second of the sun's motion.
TEST(SolarTerms, TheSunStandsAtTheTermsLongitudeAtItsInstant) {
  for (const solar_term& term : solar_terms_of_year(2026)) {
    const double longitude = precise::sun_longitude(time::moment{term.at}.jd_tt());
    EXPECT_LT(std::fabs(std::remainder(longitude - term.longitude, 360.0)), 1e-5)
        << solar_term_at(term.longitude).name.ja;
  }
}

TEST(SolarTerms, EveryYearHasItsTwentyFourInOrder) {
  for (const int year : {1901, 1950, 2000, 2050, 2099}) {
    const std::vector<solar_term> terms = solar_terms_of_year(year);
    ASSERT_EQ(terms.size(), 24u);
    for (std::size_t i = 0; i < terms.size(); ++i) {
      EXPECT_EQ(static_cast<int>(year_month_day{jst_date(terms[i].at)}.year()), year);
      if (i > 0) {
        const double days = seconds_between(terms[i].at, terms[i - 1].at) / 86400;
        EXPECT_GT(days, 14.6) << year << " " << i;  // 14.7 near perihelion, 15.7 near aphelion
        EXPECT_LT(days, 15.8) << year << " " << i;
      }
    }
  }
}

TEST(LunarPhases, FollowEachOtherInTheirOrder) {
  const std::vector<lunar_phase> phases =
      principal_phases(jst(2033, 1, 1, 0, 0), jst(2034, 1, 1, 0, 0));
  ASSERT_GE(phases.size(), 48u);
  ASSERT_LE(phases.size(), 50u);
  for (std::size_t i = 1; i < phases.size(); ++i) {
    EXPECT_EQ(phases[i].quarter, (phases[i - 1].quarter + 1) % 4);
    const double days = seconds_between(phases[i].at, phases[i - 1].at) / 86400;
    EXPECT_GT(days, 6.4);
    EXPECT_LT(days, 8.4);
  }
  EXPECT_EQ(
      new_moons(jst(2033, 1, 1, 0, 0), jst(2034, 1, 1, 0, 0)).size(),
      static_cast<std::size_t>(std::count_if(phases.begin(), phases.end(),
                                             [](const lunar_phase& p) { return p.quarter == 0; })));
}

}  // namespace
}  // namespace tovalin::calendar
