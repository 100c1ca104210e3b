#include "calendar/stem_branch.h"

#include <gtest/gtest.h>

#include "calendar_fixture.h"

namespace tovalin::calendar {
namespace {

using testing::date;

TEST(StemBranch, DaysOfKnownSigns) {
  // 2024-01-01 was a 甲子 day (the first of the cycle); 2000-01-01 戊午;
  // the cycle runs on unbroken, 60 days to a turn.
  EXPECT_EQ(stem_branch_name(day_stem_branch(date(2024, 1, 1))), "甲子");
  EXPECT_EQ(stem_branch_name(day_stem_branch(date(2000, 1, 1))), "戊午");
  EXPECT_EQ(stem_branch_name(day_stem_branch(date(2024, 3, 1))), "甲子");
  EXPECT_EQ(stem_branch_name(day_stem_branch(date(2023, 12, 31))), "癸亥");
  EXPECT_EQ(day_stem_branch(date(1900, 3, 1) + std::chrono::days{60 * 1000}),
            day_stem_branch(date(1900, 3, 1)));
}

TEST(StemBranch, YearsOfKnownSigns) {
  EXPECT_EQ(stem_branch_name(year_stem_branch(1984)), "甲子");
  EXPECT_EQ(stem_branch_name(year_stem_branch(2024)), "甲辰");
  EXPECT_EQ(stem_branch_name(year_stem_branch(1966)), "丙午");
  EXPECT_EQ(stem_branch_name(year_stem_branch(2026)), "丙午");
  EXPECT_EQ(stem_branch_name(year_stem_branch(1901)), "辛丑");
  EXPECT_EQ(stem_branch_reading(year_stem_branch(2026)), "hinoe-uma");
}

}  // namespace
}  // namespace tovalin::calendar
