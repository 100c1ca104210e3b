// Crossings late in the local day: after the day's last half-hour sample
// (only the sample one second before the day's end brackets them) and in the
// 25th hour of a day on which the clocks go back.

#include <gtest/gtest.h>

#include "almanac/almanac.h"
#include "text/label_format.h"

namespace tovalin::almanac {
namespace {

struct zoned_site {
  site where;
  const char* zone;
};
const zoned_site tokyo_zoned{{"Tokyo", 35.6895, 139.6917}, "Asia/Tokyo"};
const zoned_site new_york{{"New York", 40.7128, -74.006}, "America/New_York"};

struct late_crossing {
  const zoned_site* at;
  civil_date date;
  int hours;  // the day's length
  day_event event;
  int hour, minute, second;  // local time
};

// PyEphem 4.1.4 with the almanac's definitions (the moon's centre at
// -0:35:08, topocentric, pressure 0), found by scanning every moonrise and
// moonset of 2026 at Tokyo for local 23:38-23:52, and every 25-hour day of
// 2020-2030 in America/New_York and Europe/Berlin for a rise or set more
// than 24 hours after the day's first instant (Berlin has none).
const late_crossing cases[] = {
    // After the last half-hour sample, 23:30.
    {&tokyo_zoned, {2026, 12, 1}, 24, day_event::moonrise, 23, 45, 27},
    {&tokyo_zoned, {2026, 6, 22}, 24, day_event::moonset, 23, 47, 3},
    // EDT to EST at 02:00, so that local 23:00 is 24 hours after midnight:
    // in the 25th hour, after its last half-hour sample, and before it.
    {&new_york, {2023, 11, 5}, 25, day_event::moonrise, 23, 36, 54},
    {&new_york, {2026, 11, 1}, 25, day_event::moonrise, 23, 15, 28},
};

TEST(LateCrossings, AreFoundAfterTheLastHalfHourAndInThe25thHour) {
  for (const late_crossing& c : cases) {
    day_request request;  // the one event: the phases' precise search is slow
    request.events[static_cast<std::size_t>(c.event)] = true;
    calculator calc(c.at->where, time_zone(c.at->zone), request);
    const day_record r = calc.day(c.date);
    const std::string day = std::string(c.at->zone) + " " + std::to_string(c.date.year) + "-" +
                            std::to_string(c.date.month) + "-" + std::to_string(c.date.day);
    ASSERT_EQ(r.day.length_ms, c.hours * 3600000LL) << day;
    const auto& found = r[c.event];
    ASSERT_TRUE(found.has_value()) << day;
    const TDateTime expected =
        encode_date_time(c.date.year, c.date.month, c.date.day, c.hour, c.minute, c.second);
    // The accuracy check's limit for a moonrise is 20 s; a minute here
    // still tells the day's event from a neighbouring day's (50 min apart).
    EXPECT_NEAR(found->at.local, expected, 60.0 / 86400)
        << day << ": " << format_clock_time(found->at.local);
  }
}

}  // namespace
}  // namespace tovalin::almanac
