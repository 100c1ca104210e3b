// The walk through the eclipses in time order (eclipses/seen.h) against a
// brute force over the catalogue: every eclipse of the span computed,
// sorted and filtered.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "eclipses/seen.h"
#include "precise/time_scales.h"

namespace tovalin::eclipses {
namespace {

// The catalogue's eclipses of [from, to) that the site sees, in order.
std::vector<double> seen_by_brute_force(double from, double to, const site& s, bool solar,
                                        bool lunar) {
  std::vector<double> seen;
  if (solar)
    for (const solar_eclipse& e : solar_eclipses(from, to))
      if (seen_from({true, e, {}}, s)) seen.push_back(e.greatest_tt);
  if (lunar)
    for (const lunar_eclipse& e : lunar_eclipses(from, to))
      if (seen_from({false, {}, e}, s)) seen.push_back(e.greatest);
  std::sort(seen.begin(), seen.end());
  return seen;
}

TEST(NextEclipses, TheNextOnesSeenFromASiteAreTheCataloguesFirstSeenOnes) {
  const struct {
    const char* name;
    site where;
    int year, month, day;
    bool solar, lunar;
  } cases[] = {
      {"Kamakura", {35.3192, 139.5467, 0}, 2026, 12, 18, true, true},
      {"Sapporo", {43.0618, 141.3545, 0}, 1999, 8, 12, true, true},
      {"Naha solar", {26.2124, 127.6809, 0}, 2030, 6, 2, true, false},
      {"Sao Paulo", {-23.55, -46.63, 760}, 2063, 3, 1, true, true},
      {"Tromso lunar", {69.65, 18.96, 0}, 1950, 1, 1, false, true},
      {"Tokyo solar", {35.6581, 139.7414, 0}, 2035, 9, 3, true, false},
  };
  for (const auto& c : cases) {
    const double from = precise::julian_date(c.year, c.month, c.day);
    const double to = from + 25 * 365.25;
    const std::vector<double> expected = seen_by_brute_force(from, to, c.where, c.solar, c.lunar);
    ASSERT_GE(expected.size(), 4u) << c.name;
    const auto keep = [&c](const any_eclipse& e) { return seen_from(e, c.where); };
    const std::vector<any_eclipse> found = next_eclipses(from, to, 4, c.solar, c.lunar, keep);
    ASSERT_EQ(found.size(), 4u) << c.name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(found[i].greatest_tt(), expected[i]) << c.name << i;
  }
}

// Tokyo sees no solar eclipse between the partial one of 2035-09-02 and
// 2041-10-25 (annular, partial there): the walk crosses the years
// between; and it stops at the end of the span with what it has.
TEST(NextEclipses, ASiteThatSeesNoneForYearsAndTheSpansEnd) {
  const site tokyo{35.6581, 139.7414, 0};
  const double from = precise::julian_date(2035, 9, 3);
  const auto keep = [&tokyo](const any_eclipse& e) { return seen_from(e, tokyo); };
  const std::vector<any_eclipse> found =
      next_eclipses(from, from + 100 * 365.25, 1, true, false, keep);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_GT(found[0].greatest_tt() - from, 5 * 365.25);
  const std::vector<any_eclipse> none =
      next_eclipses(from, from + 3 * 365.25, 3, true, false, keep);
  EXPECT_TRUE(none.empty());
  // Without a filter: every eclipse in order, solar and lunar alternating
  // at least 13 days apart.
  const std::vector<any_eclipse> all = next_eclipses(from, from + 10 * 365.25, 20, true, true,
                                                     [](const any_eclipse&) { return true; });
  ASSERT_EQ(all.size(), 20u);
  for (std::size_t i = 1; i < all.size(); ++i)
    EXPECT_GT(all[i].greatest_tt() - all[i - 1].greatest_tt(), 13) << i;
}

}  // namespace
}  // namespace tovalin::eclipses
