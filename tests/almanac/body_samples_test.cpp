// Searches that share one day's samples give the very doubles of separate
// searches, in days of any length, for less work.

#include "almanac/body_samples.h"

#include <gtest/gtest.h>

#include "almanac/almanac.h"
#include "sky/day_events.h"

namespace tovalin::almanac {
namespace {

struct zone_case {
  const char* zone;
  double latitude;
  double longitude;
  civil_date first;  // a week from here; it holds a change of the clocks
};

// Days of 23 and 25 hours, a half-hour change, a skipped date, offsets that
// are not whole hours, the Arctic in a zone with daylight saving time.
const zone_case zone_cases[] = {
    {"Europe/London", 51.4779, -0.0015, {2026, 3, 26}},
    {"Europe/London", 51.4779, -0.0015, {2026, 10, 22}},
    {"America/New_York", 40.7128, -74.006, {2026, 11, 29}},
    {"Australia/Lord_Howe", -31.5553, 159.0821, {2026, 4, 3}},
    {"Pacific/Apia", -13.8333, -171.75, {2011, 12, 27}},
    {"Asia/Kolkata", 28.6139, 77.209, {2026, 6, 18}},
    {"Europe/Oslo", 78.2232, 15.6267, {2026, 10, 22}},
    {"Asia/Tokyo", 35.6895, 139.6917, {2026, 12, 13}},
    // Where the bounds that skip samples and midpoints are tightest or
    // loosest: the equator, the polar circles (the sun grazing the
    // horizon), the poles, the southern summer.
    {"Etc/UTC", 0, 0, {2026, 3, 17}},
    {"Europe/Helsinki", 66.5608, 25.7, {2026, 6, 18}},
    {"Antarctica/DumontDUrville", -66.6628, 140.0014, {2026, 12, 18}},
    {"Antarctica/McMurdo", -77.8463, 166.6681, {2026, 2, 18}},
    {"Etc/UTC", 89.9, 0, {2026, 3, 17}},
};

TEST(BodySamples, SharedSearchesGiveTheDoublesOfSeparateSearchesInEveryKindOfDay) {
  for (const zone_case& c : zone_cases) {
    const time_zone zone(c.zone);
    calculator calc({c.zone, c.latitude, c.longitude}, zone, day_request::everything());
    for (int k = 0; k < 7; ++k) {
      const civil_date date = add_days(c.first, k);
      const day_record r = calc.day(date);
      const day_scan scan(r.day.start.clock, r.day.length_ms);
      for (const day_event_row& row : day_event_table) {
        SCOPED_TRACE(std::string(c.zone) + " " + iso_date(date) + " " + row.name);
        const std::optional<day_event_result> alone =
            find_day_event(row.event, scan, c.latitude, c.longitude);
        const auto& shared = r.events[static_cast<std::size_t>(row.event)];
        ASSERT_EQ(shared.has_value(), alone.has_value());
        if (!shared) continue;
        EXPECT_EQ(shared->at.clock, alone->time);
        if (row.has_bearing) {
          EXPECT_EQ(shared->azimuth, alone->azimuth);
        }
      }
    }
  }
}

TEST(BodySamples, EachSampleIsEvaluatedOnceWhateverTheNumberOfSearches) {
  const day_scan day(encode_date_time(2026, 6, 21), 86400000);
  body_samples sun(body_kind::sun, 35.6895, 139.6917);
  sun.start_day(day);
  for (const day_event_row& row : day_event_table) {
    if (row.body == body_kind::sun) sun.first_crossing(row.rising, row.target);
  }
  sun.seconds_above(crossing_target::horizon);
  // At most 49 samples and 11 midpoints for each of the eleven events of
  // the sun; the day length reuses the sunrise's and the sunset's. Separate
  // searches would take up to 60 evaluations each. Samples that cannot hold
  // a crossing and midpoints whose side is certain are not computed: 57
  // evaluations on this day.
  EXPECT_LE(sun.evaluations(), 60);
}

TEST(BodySamples, AnEmptyDayHoldsNothing) {
  body_samples moon(body_kind::moon, 0, 0);
  moon.start_day(day_scan(encode_date_time(2026, 1, 1), 0));
  EXPECT_FALSE(moon.first_crossing(true, crossing_target::horizon));
  EXPECT_EQ(moon.seconds_above(crossing_target::horizon), 0);
}

}  // namespace
}  // namespace tovalin::almanac
