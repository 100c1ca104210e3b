#pragma once
// Dates and times as text, each written here once from plain fields. The
// fields are a reading already taken on the clock the text shows (JST or a
// zone's wall clock): nothing here knows a time scale or a zone; time/
// converts, this floor writes.

#include <cstdint>
#include <string>

#include "ephemeris/datetime.h"

namespace tovalin {

// "3月3日": month 1..12, day 1..31, without padding.
std::string month_day_ja(int month, int day);

// "2026年3月3日".
std::string year_month_day_ja(int year, int month, int day);

// "07:05": hour 0..23 and minute 0..59, two digits each.
std::string hh_mm(int hour, int minute);

// "07:34:31": hour 0..23, minute and second 0..59, two digits each.
std::string hh_mm_ss(int hour, int minute, int second);

// A span of time rounded to the second: "2分12秒", "58秒", "1時間2分3秒";
// and "2m12s", "58s", "1h02m03s". Negative or NaN spans give "".
std::string duration_ja(double seconds);
std::string duration_en(double seconds);

// "2026-03-20": year 0..9999 as four digits, month and day as two.
std::string iso_date(civil_date date);

// The offset east of UTC, in seconds: "+09:00", "-03:30", "+00:00";
// "+00:19:32" for an offset with seconds.
std::string utc_offset_text(std::int32_t utc_offset_s);

// "2026-03-20T23:45:47+09:00" (ISO 8601 / RFC 3339): the local reading's
// fields to the second (its milliseconds dropped) and its offset.
std::string iso_8601(const civil_date_time& local, std::int32_t utc_offset_s);

}  // namespace tovalin
