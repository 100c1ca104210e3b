// The 72 pentads: their names in the table's order, three to each solar
// term (the first at the term's instant), about 5 days apart, and every
// year's complete. The date of 桜始開 (5 degrees) follows from 春分
// 2025-03-20 18:01 JST (NAOJ) and the sun's 0.99 degree a day then.

#include "calendar/microseasons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calendar/solar_terms.h"
#include "calendar_fixture.h"

namespace tovalin::calendar {
namespace {

using testing::date;

TEST(Microseasons, SeventyTwoNamesEveryFiveDegrees) {
  std::set<std::string> names;
  int longitude = 285;
  for (const microseason_info& m : microseason_table()) {
    EXPECT_EQ(m.longitude, longitude % 360);
    EXPECT_EQ(&microseason_at(m.longitude), &m);
    names.insert(m.name);
    longitude += 5;
  }
  EXPECT_EQ(names.size(), 72u);
  EXPECT_STREQ(microseason_at(315).name, "東風解凍");  // 立春
  EXPECT_STREQ(microseason_at(5).name, "桜始開");
  EXPECT_STREQ(microseason_at(280).name, "雪下出麦");
}

TEST(Microseasons, YearsHoldThemInOrderWithTheTermsAmongThem) {
  for (const int year : {1901, 2025, 2026, 2099}) {
    SCOPED_TRACE(year);
    const std::vector<microseason> year_of = microseasons_of_year(year);
    ASSERT_GE(year_of.size(), 71u);
    ASSERT_LE(year_of.size(), 73u);
    for (std::size_t i = 1; i < year_of.size(); ++i) {
      EXPECT_EQ(year_of[i].longitude, (year_of[i - 1].longitude + 5) % 360);
      const double days = std::chrono::duration<double, std::chrono::days::period>(
                              year_of[i].at - year_of[i - 1].at)
                              .count();
      EXPECT_GT(days, 4.5);
      EXPECT_LT(days, 5.6);
    }
    for (const solar_term& term : solar_terms_of_year(year)) {
      int found = 0;
      for (const microseason& m : year_of) {
        if (m.longitude == term.longitude) {
          EXPECT_EQ(m.at, term.at);
          ++found;
        }
      }
      EXPECT_EQ(found, 1) << term.longitude;
    }
  }
  for (const microseason& m : microseasons_of_year(2025)) {
    if (m.longitude == 5) {
      EXPECT_EQ(jst_date(m.at), date(2025, 3, 25));
    }
  }
}

}  // namespace
}  // namespace tovalin::calendar
