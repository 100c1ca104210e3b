// The moon's distance, perigees, apogees and eclipses handed to the
// almanac's local days: the right day, the floor's figures, published times.

#include <gtest/gtest.h>

#include <cmath>

#include "almanac/almanac.h"
#include "eclipses/moon_distance.h"
#include "precise/time_scales.h"
#include "support/reference_csv.h"

namespace tovalin::almanac {
namespace {

const site tokyo_observatory{"Tokyo", 35.6581,
                             139.7414};  // the national observatory's Tokyo (Minato)

day_request moon_request() {
  day_request r;
  r.moon_distance = true;
  r.apsides = true;
  r.eclipse = true;
  return r;
}

double seconds_between(double jd_a, double jd_b) {
  return std::abs(jd_a - jd_b) * 86400;
}

// PyEphem's perigees and apogees of 2026 (tests/data/pyephem_eclipses.csv),
// each on the JST day that holds it and nowhere else; the tolerance is the
// floor's against PyEphem (an hour where the distance is flattest).
TEST(MoonDays, EveryPerigeeAndApogeeOf2026IsOnItsJstDay) {
  std::vector<testing::csv_row> theirs;
  for (const testing::csv_row& r : testing::read_reference_rows("pyephem_eclipses.csv", "apsis"))
    if (r[1] == "2026") theirs.push_back(r);
  ASSERT_EQ(theirs.size(), 27u);  // 14 perigees and 13 apogees
  day_request request;
  request.apsides = true;
  calculator calc(tokyo_observatory, time_zone("Asia/Tokyo"), request);
  std::vector<std::pair<bool, apsis_event>> ours;
  for (const day_record& d : calc.days(year_span(2026))) {
    if (d.perigee) ours.push_back({true, *d.perigee});
    if (d.apogee) ours.push_back({false, *d.apogee});
    for (const auto& a : {d.perigee, d.apogee}) {
      if (a) {
        EXPECT_EQ(local_date(a->at), d.day.date);
      }
    }
  }
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i].first, theirs[i][2] == "perigee") << i;
    EXPECT_NEAR(moment_of(ours[i].second.at).jd_tt(), std::stod(theirs[i][3]), 0.06) << i;
    EXPECT_NEAR(ours[i].second.distance_km, std::stod(theirs[i][4]), 25) << i;
  }
}

// The distance at local noon is the floor's at that instant, noon found on
// the zone's clock: the rows give noon in UT independently (London on the
// day it changes to summer time, New York in winter, Tokyo).
TEST(MoonDays, NoonDistanceIsTheFloorsAtLocalNoon) {
  const struct {
    const char* zone;
    civil_date date;
    double noon_ut_hours;
  } cases[] = {
      {"Asia/Tokyo", {2026, 3, 3}, 3},
      {"Europe/London", {2026, 3, 29}, 11},  // BST from 01:00 UT
      {"America/New_York", {2025, 12, 4}, 17},
  };
  for (const auto& c : cases) {
    calculator calc(tokyo_observatory, time_zone(c.zone), moon_request());
    const day_record d = calc.day(c.date);
    ASSERT_TRUE(d.moon_distance) << c.zone;
    const double noon = precise::tt_from_ut(
        precise::julian_date(c.date.year, c.date.month, c.date.day) + c.noon_ut_hours / 24);
    EXPECT_NEAR(d.moon_distance->distance_km, eclipses::moon_distance_km(noon), 1) << c.zone;
    EXPECT_NEAR(
        d.moon_distance->diameter_deg,
        2 * std::asin(eclipses::moon_radius_km / d.moon_distance->distance_km) / eclipses::deg,
        1e-9);
  }
}

// Published local circumstances at Tokyo (国立天文台 暦計算室, JST): the
// annular eclipse of 2012-05-21 (06:19, 07:34, 09:02) and the total lunar
// eclipse of 2026-03-03 (部分食の始め 18:50, 食の最大 20:34, 部分食の終わり
// 22:18), each within a minute; the day before and after hold none.
TEST(MoonDays, EclipseDaysCarryThePublishedLocalTimes) {
  const struct {
    civil_date date;
    bool solar;
    const char* type;
    int start_min, max_min, end_min;  // JST minutes of the day
  } cases[] = {
      {{2012, 5, 21}, true, "annular", 6 * 60 + 19, 7 * 60 + 34, 9 * 60 + 2},
      {{2026, 3, 3}, false, "total", 18 * 60 + 50, 20 * 60 + 34, 22 * 60 + 18},
  };
  calculator calc(tokyo_observatory, time_zone("Asia/Tokyo"), moon_request());
  for (const auto& c : cases) {
    const day_record d = calc.day(c.date);
    ASSERT_TRUE(d.eclipse) << iso_date(c.date);
    EXPECT_EQ(d.eclipse->solar, c.solar);
    EXPECT_EQ(d.eclipse->type, c.type);
    const eclipse_outline o = outline_of(*d.eclipse);
    ASSERT_TRUE(o.start && o.maximum && o.end && o.visible);
    const double day_start = d.day.start.local;
    const auto minutes = [&](const eclipse_moment* m) { return (m->at.local - day_start) * 1440; };
    EXPECT_NEAR(minutes(o.start), c.start_min, 1) << iso_date(c.date);
    EXPECT_NEAR(minutes(o.maximum), c.max_min, 1) << iso_date(c.date);
    EXPECT_NEAR(minutes(o.end), c.end_min, 1) << iso_date(c.date);
    EXPECT_FALSE(calc.day(add_days(c.date, -1)).eclipse);
    EXPECT_FALSE(calc.day(add_days(c.date, 1)).eclipse);
  }
}

// Over a span the almanac hands out exactly the floor's eclipses, each on
// the local day of its greatest eclipse with the floor's local contacts.
TEST(MoonDays, AYearsEclipsesAreTheFloorsOnTheirLocalDays) {
  const time_zone zone("Europe/London");
  calculator calc(tokyo_observatory, zone, moon_request());
  const std::vector<day_record> days = calc.days(year_span(2026));
  const std::vector<eclipse_entry> floor = eclipse_entries(
      moment_of(days.front().day.start).jd_tt(), moment_of(zone.day({2027, 1, 1}).start).jd_tt(),
      true, true, zone, eclipses::site{tokyo_observatory.latitude, tokyo_observatory.longitude, 0});
  std::size_t found = 0;
  for (const day_record& d : days) {
    if (!d.eclipse) continue;
    ASSERT_LT(found, floor.size());
    const eclipse_entry& e = floor[found++];
    EXPECT_EQ(local_date(e.greatest), d.day.date);
    EXPECT_EQ(d.eclipse->type, e.type);
    ASSERT_EQ(d.eclipse->local.has_value(), e.local.has_value());
    if (!e.local) continue;
    ASSERT_EQ(d.eclipse->local->moments.size(), e.local->moments.size());
    for (std::size_t i = 0; i < e.local->moments.size(); ++i)
      EXPECT_LT(seconds_between(moment_of(d.eclipse->local->moments[i].at).jd_tt(),
                                moment_of(e.local->moments[i].at).jd_tt()),
                0.002);
  }
  EXPECT_EQ(found, floor.size());
  EXPECT_EQ(found, 4u);  // 2026: annular, total lunar, total solar, partial lunar
}

}  // namespace
}  // namespace tovalin::almanac
