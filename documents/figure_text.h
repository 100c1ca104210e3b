#pragma once
// The figures of the printed and calendar outputs as text: local clock
// times with the repeated-hour mark, durations, fixed decimals, compass
// points and coordinates. Every number is written with a full stop whatever
// the process's locale: these texts are files, not window labels.

#include <cstdint>
#include <string>

#include "almanac/day.h"
#include "almanac/zone.h"
#include "documents/quantities.h"

namespace tovalin::documents {

// "hh:nn:ss" of the instant's wall-clock reading, taken to the millisecond
// and then truncated to the second: for Asia/Tokyo the window's
// format_clock_time of the model's date-time.
std::string clock_text(const almanac::zoned_instant& at);

// The mark of a reading in the hour the clocks repeat: "" for the only
// pass, "a" for the first, "b" for the second (see repeated_hour_convention).
const char* pass_mark(almanac::clock_pass pass);

// "hh:nn:ss" of a span of seconds rounded to the whole second, hours not
// wrapped: "00:00:00" to "25:00:00" for a day's length. Negative or NaN
// spans give "00:00:00".
std::string duration_text(double seconds);

// The 16-point compass name of an azimuth, degrees from north through east
// (any finite value; reduced to [0, 360)): "東北東" / "ENE".
const char* compass_point(double azimuth, language lang);

// "北緯 35.6895° 東経 139.6917°" / "35.6895° N 139.6917° E": degrees with
// four decimals, as the sites file keeps them to about ten metres.
std::string rounded_coordinates_text(double latitude, double longitude, language lang);

// The name a page or a calendar gives the site: its own, or its
// coordinates (coordinates_text) when it has none (a site given on the
// command line by --lat and --lon).
std::string site_title(const almanac::site& where, language lang);

// Weekday names, 0 Sunday to 6 Saturday: "日" ... "土" / "Sun" ... "Sat".
const char* weekday_name(int weekday, language lang);

// Month names, 1 to 12: "1月" ... "12月" / "January" ... "December", and the
// short English forms "Jan" ... "Dec" (Japanese has no shorter form).
const char* month_name(int month, language lang);
const char* month_short_name(int month, language lang);

// "2026年1月" / "January 2026".
std::string month_title(int year, int month, language lang);

}  // namespace tovalin::documents
