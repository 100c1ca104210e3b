// The table of the day's events and the one function that finds them.

#include "sky/day_events.h"

#include <gtest/gtest.h>

#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"
#include "sky/events.h"

namespace tovalin {
namespace {

struct site {
  double latitude;
  double longitude;
};

// Osaka, and Tromsø, where the sun neither rises nor sets in December.
constexpr site sites[] = {{34.6937, 135.5023}, {69.6492, 18.9553}};

template <class Body>
day_event_result separately(TDateTime (*search)(astro&, double, double), TDateTime day, site s,
                            bool with_bearing) {
  Body searched(day);
  const TDateTime t = search(searched, s.latitude, s.longitude);
  return {t, with_bearing ? azimuth(Body(t), s.latitude, s.longitude) : 0};
}

TEST(DayEvents, EachRowIsTheSearchOfItsBodyWithTheBearingAtTheFoundTime) {
  for (const site s : sites) {
    for (TDateTime day = encode_date_time(2026, 12, 1, 13); day < encode_date_time(2026, 12, 8);
         day += 1) {
      const day_event_result expected[] = {
          separately<sun>(dawn_time, day, s, false), separately<sun>(rise_time, day, s, true),
          separately<sun>(set_time, day, s, true),   separately<sun>(dusk_time, day, s, false),
          separately<moon>(rise_time, day, s, true), separately<moon>(set_time, day, s, true),
      };
      for (const day_event_row& row : window_events()) {
        const std::optional<day_event_result> found =
            find_day_event(row.event, day, s.latitude, s.longitude);
        const day_event_result& want = expected[static_cast<int>(row.event)];
        // The window's entry points give 0 where the table gives no event.
        ASSERT_EQ(found.has_value(), want.time != 0) << row.name << " " << day;
        if (!found) continue;
        EXPECT_EQ(found->time, want.time) << row.name << " " << day;
        EXPECT_EQ(found->azimuth, want.azimuth) << row.name << " " << day;
      }
    }
  }
}

TEST(DayEvents, AMissingEventIsNoneAndABearingIsOfABodyBuiltForTheTimeGiven) {
  const TDateTime polar_night = encode_date_time(2026, 12, 15, 12);
  EXPECT_FALSE(find_day_event(day_event::sunrise, polar_night, 69.6492, 18.9553));
  EXPECT_EQ(event_azimuth(day_event_info(day_event::sunrise), 0, 69.6492, 18.9553),
            azimuth(sun(0), 69.6492, 18.9553));
  EXPECT_EQ(event_azimuth(day_event_info(day_event::dawn), 0.3, 69.6492, 18.9553), 0);
  EXPECT_EQ(day_event_info(day_event::moonset).body, body_kind::moon);
  EXPECT_EQ(make_body(body_kind::moon, 5.5)->get_datetime(), 5.5);
}

// After the day's last half-hour sample: only the sample at 23:59:59
// brackets it. PyEphem 4.1.4 (the moon's centre at -0:35:08, topocentric,
// pressure 0) gives 23:45:27 JST, found by scanning 2026's moonrises at Tokyo.
TEST(DayEvents, AMoonriseAfterTheLastHalfHourSampleIsFound) {
  const std::optional<day_event_result> rise =
      find_day_event(day_event::moonrise, encode_date_time(2026, 12, 1, 12), 35.6895, 139.6917);
  ASSERT_TRUE(rise);
  EXPECT_NEAR(rise->time, encode_date_time(2026, 12, 1, 23, 45, 27), 60.0 / 86400);
}

}  // namespace
}  // namespace tovalin
