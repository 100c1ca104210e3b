#include "time/instant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "precise/time_scales.h"

namespace tovalin::time {
namespace {

using std::chrono::milliseconds;

// 2000-01-01 12:00 UTC, the epoch J2000.0 on the UT scale.
constexpr instant j2000_utc = from_unix_ms(946728000000);

TEST(Instant, KnownEpochsHaveTheirJulianDatesAndClockNumbers) {
  EXPECT_EQ(to_jd_ut(j2000_utc), 2451545.0);
  EXPECT_EQ(to_jd_ut(instant{}), 2440587.5) << "the Unix epoch";
  // 1970-01-01 09:00 JST is the Unix epoch; 1899-12-30 00:00 JST is day 0.
  EXPECT_EQ(from_japan_time(encode_date_time(1970, 1, 1, 9)), instant{});
  EXPECT_EQ(to_japan_time(instant{}), 25569.375);
  EXPECT_EQ(to_japan_time(jst_midnight(sys_days{std::chrono::year{1899} / 12 / 30})), 0.0);
}

TEST(Instant, EveryShapeReadsBackTheSameMillisecond) {
  // 1900 to 2100, in steps that land on every part of a day and both signs.
  for (std::int64_t ms = -2208988800000; ms < 4102444800000; ms += 7919999999) {
    const instant t = from_unix_ms(ms);
    EXPECT_EQ(from_japan_time(to_japan_time(t)), t) << ms;
    EXPECT_EQ(from_jd_ut(to_jd_ut(t)), t) << ms;
    EXPECT_EQ(moment::from_jd_tt(moment{t}.jd_tt()).utc(), t) << ms;
    EXPECT_EQ(jst_date(jst_midnight(jst_date(t))), jst_date(t)) << ms;
    EXPECT_EQ(to_sys_days(to_civil_date(jst_date(t))), jst_date(t)) << ms;
  }
}

TEST(Instant, JstDatesTurnAtMidnightJapanTime) {
  const sys_days d{std::chrono::year{2026} / 3 / 20};
  EXPECT_EQ(jst_date(jst_midnight(d)), d);
  EXPECT_EQ(jst_date(jst_midnight(d) - milliseconds{1}), d - std::chrono::days{1});
  EXPECT_EQ(to_civil_date(d), (civil_date{2026, 3, 20}));
  EXPECT_EQ(std::chrono::weekday{d}, std::chrono::Friday);
}

TEST(Moment, AppliesDeltaTOnceWhicheverShapeItIsBuiltFrom) {
  const moment m{j2000_utc};
  // Delta T on 2000-01-01 is 63.83 s (precise/delta_t.h), once, not twice.
  EXPECT_NEAR((m.jd_tt() - m.jd_ut()) * 86400, 63.83, 0.01);
  EXPECT_EQ(m.jd_tt(), precise::tt_from_ut(2451545.0));
  // Built from its own TT, from its clock date-time or from UTC, one moment
  // gives the same readings bit for bit.
  for (const moment& same :
       {moment::from_jd_tt(m.jd_tt()), moment::from_japan_time(m.japan_time()), moment{m.utc()}}) {
    EXPECT_EQ(same.utc(), m.utc());
    EXPECT_EQ(same.jd_tt(), m.jd_tt());
    EXPECT_EQ(same.jd_ut(), m.jd_ut());
    EXPECT_EQ(same.unix_ms(), 946728000000);
  }
}

}  // namespace
}  // namespace tovalin::time
