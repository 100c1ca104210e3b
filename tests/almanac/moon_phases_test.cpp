// The principal phase within a span, and the moon at noon.

#include "almanac/moon_phases.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ephemeris/angles.h"
#include "sky/lunation.h"

namespace tovalin::almanac {
namespace {

TEST(PhaseWithin, ASpanHoldsTheNextMultipleOfNinetyDegreesOrNothing) {
  struct span_case {
    double at_start, at_end;
    std::optional<principal_phase> expected;
  };
  const span_case cases[] = {
      {80, 92, principal_phase::first_quarter},
      {355, 7, principal_phase::new_moon},  // across 360
      {170, 179.9, std::nullopt},
      {270, 282, principal_phase::last_quarter},  // exactly at the start: this day's
      {258, 270, std::nullopt},                   // exactly at the end: the next day's
      {179, 181, principal_phase::full_moon},
  };
  for (const span_case& c : cases) {
    // The instants do not matter for the choice of phase; an exact start
    // returns the start.
    const auto p = phase_within(46000, c.at_start, 46001, c.at_end);
    ASSERT_EQ(p.has_value(), c.expected.has_value()) << c.at_start << " " << c.at_end;
    if (p) {
      EXPECT_EQ(p->phase, *c.expected);
    }
  }
  EXPECT_EQ(phase_within(46000, 270, 46001, 282)->clock, 46000);
  EXPECT_FALSE(phase_within(46000, 80, 46000, 80));  // a skipped date
}

TEST(PhaseWithin, TheInstantIsWithinASecondOfTheElongation) {
  // The full moon of 2026-03-03 (11:38 UTC, during a total lunar eclipse).
  const TDateTime start = encode_date_time(2026, 3, 3);
  const TDateTime end = start + 1;
  const auto p = phase_within(start, elongation(start), end, elongation(end));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->phase, principal_phase::full_moon);
  // The elongation grows about 12 degrees a day: 0.00015 degrees a second.
  EXPECT_LT(std::abs(normalize180(elongation(p->clock) - 180)), 0.00015);
  EXPECT_NEAR(p->clock, encode_date_time(2026, 3, 3, 20, 38), 3.0 / 1440);
}

TEST(MoonAt, AgeIsTheWindowsAndTheFractionFollowsTheElongation) {
  new_moon_cache own;
  for (TDateTime t = encode_date_time(2026, 1, 1, 12); t < encode_date_time(2026, 3, 1); t += 1) {
    const moon_at_noon m = moon_at(t, own);
    new_moon_cache window_like;  // searched afresh from t, as the window's first refresh
    EXPECT_NEAR(m.age_days, moon_age(window_like, t), 1.5 / 86400) << t;
    EXPECT_EQ(m.elongation, elongation(t));
    EXPECT_NEAR(m.illuminated_fraction, (1 - std::cos(m.elongation * M_PI / 180)) / 2, 1e-8);
    EXPECT_EQ(m.waxing, m.elongation < 180);
  }
}

}  // namespace
}  // namespace tovalin::almanac
