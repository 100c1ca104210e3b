// Reminders: the settings' keys, the moments for events whose times the
// National Astronomical Observatory of Japan publishes (2025), the next
// events against the almanac's days, and the texts.

#include <gtest/gtest.h>

#include <cmath>

#include "almanac/almanac.h"
#include "app/reminders.h"

namespace tovalin {
namespace {

// Follows reminders from the stored keys to the words shown. A choice of events and a lead time go
// through upcoming_reminders, which yields moments later than a given now, and reminder_text words
// each one relative to the now passed to it. Published Japanese times check single events, while
// next_event is compared with a search through the almanac's own days. The site matters for rises,
// sets and eclipses; tests of moon phases and solar terms pass 0, 0.
constexpr double tokyo_latitude = 35.65;
constexpr double tokyo_longitude = 139.7333;
// Times are counted in days, so a minute is 1/1440, and tolerances and lead times below are
// fractions of a day.
constexpr double minute = 1.0 / 1440;

TEST(Reminders, KeysRoundTripInTableOrderAndDropWhatIsUnknown) {
  const std::vector<reminder_event> chosen = {reminder_event::full_moon, reminder_event::sunrise};
  EXPECT_EQ(event_keys(chosen), "sunrise,full_moon");
  EXPECT_EQ(events_from_keys("full_moon,sunrise"),
            (std::vector<reminder_event>{reminder_event::sunrise, reminder_event::full_moon}));
  // One string covers three kinds of dropped entry: the unknown comet, the empty key between two
  // commas, and the second moonrise.
  EXPECT_EQ(events_from_keys("comet,moonrise,,moonrise"),
            std::vector<reminder_event>{reminder_event::moonrise});
  EXPECT_TRUE(events_from_keys("").empty());
}

TEST(Reminders, NothingChosenRemindsOfNothing) {
  EXPECT_TRUE(upcoming_reminders({}, encode_date_time(2025, 1, 1), tokyo_latitude, tokyo_longitude)
                  .empty());
}

TEST(Reminders, FullMoonTenMinutesAhead) {
  // 満月 2025-01-14 07:27 JST.
  const auto r =
      upcoming_reminders({{reminder_event::full_moon}, 10}, encode_date_time(2025, 1, 13), 0, 0);
  ASSERT_EQ(r.size(), 1u);
  // The published time gives only the minute, so the middle of 07:27 is expected. With 0.6 minute
  // either way, 07:26:54 to 07:28:06 passes; the text below then needs the clock to read 07:27.
  EXPECT_NEAR(r[0].event_time, encode_date_time(2025, 1, 14, 7, 27, 30), 0.6 * minute);
  EXPECT_NEAR(r[0].remind_at, r[0].event_time - 10 * minute, 1e-9);
  EXPECT_EQ(r[0].name, "満月");
  EXPECT_EQ(reminder_text(r[0], r[0].remind_at, "東京"), "満月 今日 07:27（10分後）— 東京");
}

TEST(Reminders, AWeeksLeadRemindsAWeekAhead) {
  // 満月 2025-01-14 07:27 JST, 7 days ahead: reminded on the 7th at 07:27.
  const auto r = upcoming_reminders({{reminder_event::full_moon}, max_lead_minutes},
                                    encode_date_time(2025, 1, 7), 0, 0);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NEAR(r[0].remind_at, r[0].event_time - 7, 1e-9);
  // An empty site name drops the dash as well as the name. An event later than tomorrow gets its
  // date in place of a day word.
  EXPECT_EQ(reminder_text(r[0], r[0].remind_at, ""), "満月 1/14 07:27（7日後）");
}

TEST(Reminders, SolarTermNamedByItsTerm) {
  // 冬至 2025-12-22 00:03 JST.
  const auto r =
      upcoming_reminders({{reminder_event::solar_term}, 60}, encode_date_time(2025, 12, 20), 0, 0);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].name, "冬至");
  // The reminder falls at 23:03 on the 21st, an hour before the term at 00:03 on the 22nd. The day
  // word follows the calendar date, not the hours left, so it says tomorrow.
  EXPECT_EQ(reminder_text(r[0], r[0].remind_at, "東京"), "冬至 明日 00:03（1時間後）— 東京");
}

TEST(Reminders, EclipsesSeenFromTheSiteOnlyAtTheirFirstContactSeen) {
  // The total lunar eclipse of 2026-03-03: the partial phase begins at
  // 18:50 JST (NAOJ), the moon already up in Tokyo. The partial lunar
  // eclipse of 2026-08-28 (11:34 JST, the moon below Tokyo's horizon) and the
  // total solar eclipse of 2026-08-12/13 (night in Japan) give none.
  const reminder_choice choice{{reminder_event::eclipse}, 30};
  const auto march =
      upcoming_reminders(choice, encode_date_time(2026, 3, 2), tokyo_latitude, tokyo_longitude);
  ASSERT_EQ(march.size(), 1u);
  EXPECT_NEAR(march[0].event_time, encode_date_time(2026, 3, 3, 18, 50, 30), minute);
  EXPECT_NEAR(march[0].remind_at, march[0].event_time - 30 * minute, 1e-9);
  EXPECT_EQ(march[0].name, "皆既月食");
  for (const TDateTime now : {encode_date_time(2026, 8, 11), encode_date_time(2026, 8, 26)}) {
    EXPECT_TRUE(upcoming_reminders(choice, now, tokyo_latitude, tokyo_longitude).empty());
  }
}

TEST(Reminders, SunrisesAheadOnlyAndSortedWithMoonsets) {
  // Tokyo's sunrises: 06:51 (rounded to the minute) from 1 to 4 January
  // 2025. At 06:30 on the 1st its 30-minute reminder (06:21) has passed: it
  // is not made up for; three days of moments end after the 4th's.
  const TDateTime now = encode_date_time(2025, 1, 1, 6, 30);
  const auto r = upcoming_reminders({{reminder_event::sunrise, reminder_event::moonset}, 30}, now,
                                    tokyo_latitude, tokyo_longitude, 3);
  ASSERT_FALSE(r.empty());
  int sunrises = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_GT(r[i].remind_at, now);
    // The span limits remind_at, not the event's time: an event may come up to the lead time after
    // now + 3 and still be listed.
    EXPECT_LE(r[i].remind_at, now + 3);
    if (i > 0) {
      EXPECT_LE(r[i - 1].remind_at, r[i].remind_at);
    }
    // Moonsets take part only in the checks of span and order above; the clock times below are the
    // sunrises'.
    if (r[i].event != reminder_event::sunrise) continue;
    ++sunrises;
    const civil_date_time t = decode_date_time(r[i].event_time);
    EXPECT_NEAR(t.hour * 60 + t.minute + t.second / 60.0, 6 * 60 + 51, 1.0) << r[i].name;
    // The count was already raised, so the first sunrise found must be on the 2nd, the next on the
    // 3rd: a skipped or repeated day fails here.
    EXPECT_EQ(t.day, 2 + sunrises - 1);
    EXPECT_EQ(r[i].name, "日の出");
  }
  EXPECT_EQ(sunrises, 3);  // 2, 3 and 4 January
}

TEST(Reminders, NextEventsAreTheAlmanacs) {
  // From noon of 2025-01-10 in Tokyo: each kind's first event after it in
  // the almanac's days is the one the dialog shows.
  const TDateTime now = encode_date_time(2025, 1, 10, 12, 0);
  almanac::calculator tokyo({"東京", tokyo_latitude, tokyo_longitude},
                            almanac::time_zone("Asia/Tokyo"), almanac::day_request::everything());
  // A lunar month is about 29.5 days, so 40 days hold every phase at least once, whichever comes
  // first after now.
  const std::vector<almanac::day_record> days = tokyo.days(almanac::date_span{{2025, 1, 10}, 40});
  // Takes a function that picks one optional time from a day's record. The days run in date order,
  // so the first time past now is the next event; a sunrise on the 10th itself is before noon and
  // is passed over.
  const auto first_after = [&](const auto& time_of) -> std::optional<TDateTime> {
    for (const almanac::day_record& d : days) {
      const std::optional<TDateTime> t = time_of(d);
      if (t && *t > now) return t;
    }
    return std::nullopt;
  };
  const std::pair<reminder_event, day_event> rises[] = {
      {reminder_event::sunrise, day_event::sunrise},
      {reminder_event::sunset, day_event::sunset},
      {reminder_event::moonrise, day_event::moonrise},
      {reminder_event::moonset, day_event::moonset}};
  for (const auto& [kind, sky] : rises) {
    const auto expected = first_after([sky](const almanac::day_record& d) {
      // A day can lack a moonrise or moonset, since the moon comes later each day; such a day
      // gives no time and the search moves on.
      return d[sky] ? std::optional<TDateTime>(d[sky]->at.clock) : std::nullopt;
    });
    const auto next =
        next_event(kind, now, tokyo_latitude, tokyo_longitude, next_event_horizon_days(kind));
    ASSERT_TRUE(next && expected);
    // Rises and sets must agree to 1e-9 day, under a tenth of a millisecond; phases and terms
    // below are allowed a second.
    EXPECT_NEAR(next->event_time, *expected, 1e-9) << next->name;
  }
  for (int quarter = 0; quarter < 4; ++quarter) {
    // Relies on the four phases standing in a row in reminder_event from new_moon on, in the same
    // order as the almanac's phases 0 to 3. Reordering either enum breaks the pairing.
    const auto kind =
        static_cast<reminder_event>(static_cast<int>(reminder_event::new_moon) + quarter);
    const auto expected = first_after([quarter](const almanac::day_record& d) {
      return d.phase && static_cast<int>(d.phase->phase) == quarter
                 ? std::optional<TDateTime>(d.phase->at.clock)
                 : std::nullopt;
    });
    const auto next = next_event(kind, now, 0, 0, next_event_horizon_days(kind));
    ASSERT_TRUE(next && expected);
    EXPECT_NEAR(next->event_time, *expected, 1.0 / 86400) << next->name;  // to the second
  }
  const auto term = next_event(reminder_event::solar_term, now, 0, 0, 40);
  const auto expected_term = first_after([](const almanac::day_record& d) {
    return d.calendar && d.calendar->term_at ? std::optional<TDateTime>(d.calendar->term_at->clock)
                                             : std::nullopt;
  });
  ASSERT_TRUE(term && expected_term);
  EXPECT_NEAR(term->event_time, *expected_term, 1.0 / 86400);
  EXPECT_EQ(term->name, "大寒");  // 2025-01-20
  // No sunset for ten days near the pole at midsummer.
  EXPECT_FALSE(next_event(reminder_event::sunset, encode_date_time(2025, 6, 21), 89.9, 0, 10));
}

TEST(Reminders, TextsSayWhenInWords) {
  const TDateTime now = encode_date_time(2025, 3, 1, 23, 1, 10);
  struct text_case {
    TDateTime event;
    const char* when;
    const char* until;
  };
  // The waits fit clock minutes subtracted with the seconds dropped from both sides: 23:01:10 to
  // 23:06:00 is 4 min 50 s but reads as 5 minutes, and 23:01:50 is 0 minutes away, hence "soon".
  // Parts that are zero are left out, as the hours are in 7 days 1 minute. The year appears once
  // it differs from now's.
  const text_case cases[] = {
      {encode_date_time(2025, 3, 1, 23, 1, 50), "今日 23:01", "まもなく"},
      {encode_date_time(2025, 3, 1, 23, 6, 0), "今日 23:06", "5分後"},
      {encode_date_time(2025, 3, 2, 11, 58, 40), "明日 11:58", "12時間57分後"},
      {encode_date_time(2025, 3, 2, 23, 1, 0), "明日 23:01", "1日後"},
      {encode_date_time(2025, 3, 3, 2, 1, 0), "3/3 02:01", "1日3時間後"},
      {encode_date_time(2025, 3, 8, 23, 2, 0), "3/8 23:02", "7日1分後"},
      {encode_date_time(2026, 3, 3, 18, 50, 0), "2026/3/3 18:50", "366日19時間49分後"},
  };
  for (const text_case& c : cases) {
    EXPECT_EQ(when_text(c.event, now), c.when);
    EXPECT_EQ(time_until_text(c.event, now), c.until) << c.when;
  }
  const reminder moonrise{reminder_event::moonrise, encode_date_time(2025, 3, 2, 11, 58, 40), 0,
                          "月の出"};
  EXPECT_EQ(reminder_text(moonrise, now, "鎌倉市"), "月の出 明日 11:58（12時間57分後）— 鎌倉市");
}

TEST(Reminders, LeadTimesInTheirLargestWholeUnitUpToAWeek) {
  struct lead_case {
    int minutes;
    lead_time lead;
  };
  // A larger unit is used only when it divides the minutes exactly: 1500 is 25 hours, not a day
  // and a bit, and 90 stays in minutes. Zero stays in minutes too, and 99999 is first cut to the
  // week's 10080.
  const lead_case cases[] = {{0, {0, lead_unit::minutes}},   {90, {90, lead_unit::minutes}},
                             {120, {2, lead_unit::hours}},   {1440, {1, lead_unit::days}},
                             {1500, {25, lead_unit::hours}}, {10080, {7, lead_unit::days}},
                             {99999, {7, lead_unit::days}}};
  for (const lead_case& c : cases) {
    const lead_time lead = lead_time_of(c.minutes);
    EXPECT_EQ(lead.count, c.lead.count) << c.minutes;
    EXPECT_EQ(lead.unit, c.lead.unit) << c.minutes;
    // Converting back must give the same minutes, apart from values over a week, which come back
    // as the maximum.
    EXPECT_EQ(lead_minutes_of(lead), std::min(c.minutes, max_lead_minutes));
  }
  EXPECT_EQ(max_lead_count(lead_unit::hours), 168);
  // Eight days would be 11520 minutes; the limit holds in this direction too, so a count too large
  // for its unit gives 10080.
  EXPECT_EQ(lead_minutes_of({8, lead_unit::days}), max_lead_minutes);
}

}  // namespace
}  // namespace tovalin
