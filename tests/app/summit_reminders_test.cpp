// Reminders of the sun and the moon on a summit: the settings' texts, the
// alignments ahead at a site with its height (the figures of
// docs/diamond-fuji.md, from サンシャイン60's deck), and the texts.

#include <gtest/gtest.h>

#include <cmath>

#include "app/summit_reminders.h"
#include "places/summits.h"

namespace tovalin {
namespace {

// サンシャイン60's deck.
constexpr double deck_latitude = 35.72911;
constexpr double deck_longitude = 139.71947;
constexpr double deck_height_m = 251;
constexpr double second = 1.0 / 86400;

TEST(SummitReminders, SettingsTextsReadBackAndHostileOnesGiveDefaults) {
  struct settings_case {
    std::string summit;
    const char* bodies;
    const char* want_summit;
    summit_bodies want_bodies;
  };
  const settings_case cases[] = {
      {"", "", "富士山", summit_bodies::both},
      {"大山, 鳥取県", "moon", "大山, 鳥取県", summit_bodies::moon},
      {"駒ヶ岳, 新潟県; 2003", "both", "駒ヶ岳, 新潟県; 2003", summit_bodies::both},
      {"つくばさん", "sun", "つくばさん", summit_bodies::sun},
      {"存在しない山ですよ", "Sun", "富士山", summit_bodies::both},
      {std::string(5000, 'a'), "sun,moon", "富士山", summit_bodies::both},
      {std::string("\xFF\xFE\x80", 3), "\xFF", "富士山", summit_bodies::both},
  };
  for (const settings_case& c : cases) {
    const summit_reminder r = summit_reminder_of(c.summit, c.bodies);
    EXPECT_EQ(r.summit, c.want_summit) << c.summit.substr(0, 20);
    EXPECT_EQ(r.bodies, c.want_bodies) << c.bodies;
    EXPECT_EQ(bodies_from_key(bodies_key(c.want_bodies)), c.want_bodies);
  }
  EXPECT_EQ(reminder_summit("").name, "富士山<剣ヶ峯>");
  EXPECT_EQ(events_from_keys("summit,eclipse"),
            (std::vector<reminder_event>{reminder_event::eclipse, reminder_event::summit}));
}

TEST(SummitReminders, EverySummitsStoredTextFindsThatSummit) {
  // Namesakes (大山, 丸山, 駒ヶ岳, ... some in the same prefecture) are
  // told apart.
  int checked = 0;
  for (const char* name : {"大山", "丸山", "富士山", "駒ヶ岳", "白山", "黒岳", "燕岳", "高岳"}) {
    for (const places::summit& s : places::find_summits(name, 100)) {
      const places::summit back =
          reminder_summit(summit_reminder_of(summit_query(s), "sun").summit);
      EXPECT_EQ(back.name, s.name) << summit_query(s);
      EXPECT_EQ(back.latitude, s.latitude) << summit_query(s);
      EXPECT_EQ(back.longitude, s.longitude) << summit_query(s);
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

TEST(SummitReminders, DiamondFujiFromTheDeckAnHourAhead) {
  // Aligned on 15 and 16 November 2027 (16:22:53, 8.7′ right; 16:22:13,
  // 10.6′ left); the near misses of the 14th and 17th are not reminders.
  const reminder_choice choice{{reminder_event::summit}, 60, {"富士山", summit_bodies::sun}};
  const TDateTime now = encode_date_time(2027, 11, 14, 12, 0);
  const auto r = upcoming_reminders(choice, now, deck_latitude, deck_longitude, 4, deck_height_m);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_NEAR(r[0].event_time, encode_date_time(2027, 11, 15, 16, 22, 53), second);
  EXPECT_NEAR(r[1].event_time, encode_date_time(2027, 11, 16, 16, 22, 13), second);
  EXPECT_NEAR(r[0].remind_at, r[0].event_time - 1.0 / 24, 1e-9);
  EXPECT_EQ(reminder_text(r[0], r[0].remind_at, "サンシャイン60"),
            "ダイヤモンド（富士山<剣ヶ峯>・太陽が沈む） 今日 16:22:53（1時間後）"
            "ずれ 8.7′ 右（0.27 径）— サンシャイン60");
  EXPECT_EQ(reminder_text(r[1], now, ""),
            "ダイヤモンド（富士山<剣ヶ峯>・太陽が沈む） 11/16 16:22:13（2日4時間22分後）"
            "ずれ 10.6′ 左（0.33 径）");
  // From the street below, the summit stands higher: the sun reaches it
  // earlier, by more than a second.
  const auto street = upcoming_reminders(choice, now, deck_latitude, deck_longitude, 4, 0);
  ASSERT_FALSE(street.empty());
  EXPECT_GT(std::abs(street[0].event_time - r[0].event_time), 10 * second);
}

TEST(SummitReminders, PearlFujiOnlyForTheMoonAndNoneForTheSunAlone) {
  const TDateTime now = encode_date_time(2027, 7, 19, 12, 0);
  const auto moon = next_event(reminder_event::summit, now, deck_latitude, deck_longitude, 30,
                               {"ふじさん", summit_bodies::moon}, deck_height_m);
  ASSERT_TRUE(moon);
  EXPECT_NEAR(moon->event_time, encode_date_time(2027, 7, 20, 5, 35, 45), second);
  EXPECT_EQ(moon->name, "パール（富士山<剣ヶ峯>・月が沈む）");
  EXPECT_EQ(moon->detail, "ずれ 10.0′ 右（0.34 径）");
  // The sun stands on it from the deck only in November and late January.
  EXPECT_FALSE(next_event(reminder_event::summit, now, deck_latitude, deck_longitude, 30,
                          {"富士山", summit_bodies::sun}, deck_height_m));
  // Every other reminder's line stays to the minute, without detail.
  const auto full = next_event(reminder_event::full_moon, now, 0, 0, 40);
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->detail.empty());
}

}  // namespace
}  // namespace tovalin
