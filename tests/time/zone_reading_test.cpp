/*
 * Checks how a zone turns a Japan-time date-time or a moment into its own wall-clock reading,
 * offset and local day. The reading is then taken back to a UTC instant to show that nothing was
 * lost. London's spring change and a misspelt zone name cover the edge cases.
 */
#include <gtest/gtest.h>

#include "time/zone.h"

namespace tovalin::time {
namespace {

TEST(ZoneReading, TokyoReadsTheClockItself) {
  const TDateTime t = encode_date_time(2026, 3, 20, 23, 45, 47, 123);
  const zoned_instant z = time_zone("Asia/Tokyo").at(t);
  EXPECT_EQ(z.local, t);
  EXPECT_EQ(z.utc_offset_s, 32400);
  EXPECT_EQ(unix_ms_of(z), to_unix_ms(from_japan_time(t)));
  EXPECT_EQ(moment_of(z).utc(), from_japan_time(t));
}

// London, 2026-03-29: at 01:00 UTC the clocks go from 01:00 GMT to 02:00
// BST, and no reading 01:xx exists that day.
TEST(ZoneReading, ClocksGoingForwardSkipTheGapHour) {
  const time_zone london("Europe/London");
  const instant change = from_unix_ms(1774746000000);  // 2026-03-29 01:00 UTC
  // One millisecond before the change London still reads 00:59:59.999 at offset 0.
  const zoned_instant before = london.at(to_japan_time(change - std::chrono::milliseconds{1}));
  const zoned_instant after = london.at(moment{change});
  EXPECT_EQ(decode_date_time(before.local).hour, 0);
  EXPECT_EQ(decode_date_time(before.local).minute, 59);
  EXPECT_EQ(before.utc_offset_s, 0);
  EXPECT_EQ(decode_date_time(after.local).hour, 2);
  EXPECT_EQ(decode_date_time(after.local).minute, 0);
  EXPECT_EQ(after.utc_offset_s, 3600);

  const local_day day = london.day({2026, 3, 29});
  EXPECT_EQ(day.length_ms, 23 * 3600000);
  EXPECT_EQ(unix_ms_of(day.start), 1774742400000);  // 00:00 GMT
  EXPECT_EQ(local_date(day.noon), (civil_date{2026, 3, 29}));
  // Noon is a clock reading, not the middle of the day: it comes 11 hours after the start, because
  // the skipped hour lies between them.
  EXPECT_EQ(unix_ms_of(day.noon), 1774782000000);  // 12:00 BST = 11:00 UTC
}

TEST(ZoneReading, AnUnknownNameThrowsWithTheNearestNames) {
  try {
    time_zone("Asia/Tokio");
    FAIL() << "accepted";
  } catch (const unknown_zone& e) {
    // Stops here on an empty list, since front() on it would be undefined.
    ASSERT_FALSE(e.nearest().empty());
    EXPECT_EQ(e.nearest().front(), "Asia/Tokyo");
  }
}

}  // namespace
}  // namespace tovalin::time
