// Reminders: the settings' keys, and the moments for events whose times
// the National Astronomical Observatory of Japan publishes (2025).

#include <gtest/gtest.h>

#include <cmath>

#include "app/reminders.h"

namespace tovalin {
namespace {

constexpr double tokyo_latitude = 35.65;
constexpr double tokyo_longitude = 139.7333;
constexpr double minute = 1.0 / 1440;

TEST(Reminders, KeysRoundTripInTableOrderAndDropWhatIsUnknown) {
  const std::vector<reminder_event> chosen = {reminder_event::full_moon, reminder_event::sunrise};
  EXPECT_EQ(event_keys(chosen), "sunrise,full_moon");
  EXPECT_EQ(events_from_keys("full_moon,sunrise"),
            (std::vector<reminder_event>{reminder_event::sunrise, reminder_event::full_moon}));
  EXPECT_EQ(events_from_keys("comet,moonrise,,moonrise"),
            std::vector<reminder_event>{reminder_event::moonrise});
  EXPECT_TRUE(events_from_keys("").empty());
}

TEST(Reminders, NothingChosenRemindsOfNothing) {
  EXPECT_TRUE(
      upcoming_reminders({}, encode_date_time(2025, 1, 1), tokyo_latitude, tokyo_longitude, "")
          .empty());
}

TEST(Reminders, FullMoonTenMinutesAhead) {
  // 満月 2025-01-14 07:27 JST.
  const auto r = upcoming_reminders({{reminder_event::full_moon}, 10},
                                    encode_date_time(2025, 1, 13), 0, 0, "東京");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].event_time, encode_date_time(2025, 1, 14, 7, 27, 30), 0.6 * minute);
  EXPECT_NEAR(r[0].remind_at, r[0].event_time - 10 * minute, 1e-9);
  EXPECT_EQ(r[0].title, "満月 1/14 07:27");
  EXPECT_EQ(r[0].body, "10 分後 ・ 東京");
}

TEST(Reminders, SolarTermNamedByItsTerm) {
  // 冬至 2025-12-22 00:03 JST.
  const auto r = upcoming_reminders({{reminder_event::solar_term}, 60},
                                    encode_date_time(2025, 12, 20), 0, 0, "");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].title, "冬至 12/22 00:03");
  EXPECT_EQ(r[0].body, "1 時間後");
}

TEST(Reminders, EclipsesSeenFromTheSiteOnlyAtTheirFirstContactSeen) {
  // The total lunar eclipse of 2026-03-03: the partial phase begins at
  // 18:50 JST (NAOJ), the moon already up in Tokyo. The partial lunar
  // eclipse of 2026-08-28 (11:34 JST, the moon below Tokyo's horizon) and the
  // total solar eclipse of 2026-08-12/13 (night in Japan) give none.
  const reminder_choice choice{{reminder_event::eclipse}, 30};
  const auto march = upcoming_reminders(choice, encode_date_time(2026, 3, 2), tokyo_latitude,
                                        tokyo_longitude, "東京");
  ASSERT_EQ(march.size(), 1u);
  EXPECT_NEAR(march[0].event_time, encode_date_time(2026, 3, 3, 18, 50, 30), minute);
  EXPECT_NEAR(march[0].remind_at, march[0].event_time - 30 * minute, 1e-9);
  EXPECT_EQ(march[0].title, "皆既月食 3/3 18:50");
  for (const TDateTime now : {encode_date_time(2026, 8, 11), encode_date_time(2026, 8, 26)}) {
    EXPECT_TRUE(upcoming_reminders(choice, now, tokyo_latitude, tokyo_longitude, "").empty());
  }
}

TEST(Reminders, SunrisesAheadOnlyAndSortedWithMoonsets) {
  // Tokyo's sunrises: 06:51 (rounded to the minute) from 1 to 4 January
  // 2025. At 06:30 on the 1st its 30-minute reminder (06:21) has passed: it
  // is not made up for; three days ahead end before the 4th's.
  const TDateTime now = encode_date_time(2025, 1, 1, 6, 30);
  const auto r = upcoming_reminders({{reminder_event::sunrise, reminder_event::moonset}, 30}, now,
                                    tokyo_latitude, tokyo_longitude, "", 3);
  ASSERT_FALSE(r.empty());
  int sunrises = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_GT(r[i].remind_at, now);
    EXPECT_LE(r[i].event_time, now + 3);
    if (i > 0) {
      EXPECT_LE(r[i - 1].remind_at, r[i].remind_at);
    }
    if (r[i].event != reminder_event::sunrise) continue;
    ++sunrises;
    const civil_date_time t = decode_date_time(r[i].event_time);
    EXPECT_NEAR(t.hour * 60 + t.minute + t.second / 60.0, 6 * 60 + 51, 1.0) << r[i].title;
    EXPECT_EQ(t.day, 2 + sunrises - 1);
    EXPECT_TRUE(r[i].title.starts_with("日の出 ")) << r[i].title;
  }
  EXPECT_EQ(sunrises, 2);  // 2 and 3 January
}

}  // namespace
}  // namespace tovalin
