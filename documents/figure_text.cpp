/*
 * Turns single values such as instants, spans of seconds, azimuths, coordinates and month numbers
 * into short Japanese or English text. The names come from constant tables indexed by arithmetic
 * on the argument, and the functions returning const char* hand out string literals, which stay
 * valid for the whole run and must not be freed. No state is kept between calls.
 */
#include "documents/figure_text.h"
#include "text/label_format.h"
#include "text/number_text.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace tovalin::documents {

std::string clock_text(const almanac::zoned_instant& at) {
  return format_clock_time(at.local);
}

const char* pass_mark(almanac::clock_pass pass) {
  switch (pass) {
    case almanac::clock_pass::first:
      return "a";
    case almanac::clock_pass::second:
      return "b";
    case almanac::clock_pass::only:
      break;
  }
  return "";
}

// NaN fails the comparison and becomes 0 before llround can see it. Rounding comes before the
// split into fields, so 59.6 gives 00:01:00 and not 00:00:60.
std::string duration_text(double seconds) {
  // A day is at most 25 hours, far inside long long.
  const long long s = seconds > 0 ? std::llround(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

namespace {

struct compass_name {
  const char* ja;
  const char* en;
};

// Points 22.5 degrees apart from north, each the centre of its sector.
constexpr std::array<compass_name, 16> compass_points = {{
    {"北", "N"},
    {"北北東", "NNE"},
    {"北東", "NE"},
    {"東北東", "ENE"},
    {"東", "E"},
    {"東南東", "ESE"},
    {"南東", "SE"},
    {"南南東", "SSE"},
    {"南", "S"},
    {"南南西", "SSW"},
    {"南西", "SW"},
    {"西南西", "WSW"},
    {"西", "W"},
    {"西北西", "WNW"},
    {"北西", "NW"},
    {"北北西", "NNW"},
}};

constexpr std::array<const char*, 7> weekdays_ja = {"日", "月", "火", "水", "木", "金", "土"};
constexpr std::array<const char*, 7> weekdays_en = {"Sun", "Mon", "Tue", "Wed",
                                                    "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> months_ja = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                                                   "7月", "8月", "9月", "10月", "11月", "12月"};
constexpr std::array<const char*, 12> months_en = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> months_short_en = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

const char* compass_point(double azimuth, language lang) {
  // Adding half a sector centres each name on its point: 11.25 is already NNE. The wrap is done in
  // floating point before the cast: 350 gives sector 16, which wraps to 0 (N), and -30 gives -1,
  // which wraps to 15 (NNW).
  const double sector = std::floor(azimuth / 22.5 + 0.5);
  const int i = static_cast<int>(sector - 16.0 * std::floor(sector / 16.0));  // [0, 16)
  const compass_name& name = compass_points[static_cast<std::size_t>(i)];
  return lang == language::ja ? name.ja : name.en;
}

std::string rounded_coordinates_text(double latitude, double longitude, language lang) {
  const std::string lat = dot_decimals(std::abs(latitude), 4) + "°";
  const std::string lon = dot_decimals(std::abs(longitude), 4) + "°";
  if (lang == language::ja) {
    return std::string(latitude < 0 ? "南緯 " : "北緯 ") + lat +
           (longitude < 0 ? " 西経 " : " 東経 ") + lon;
  }
  return lat + (latitude < 0 ? " S " : " N ") + lon + (longitude < 0 ? " W" : " E");
}

std::string site_title(const almanac::site& where, language lang) {
  if (!where.name.empty()) return where.name;
  return rounded_coordinates_text(where.latitude, where.longitude, lang);
}

const char* weekday_name(int weekday, language lang) {
  // The index is not checked, so the weekday must be 0 to 6; a negative value would turn into a
  // huge index.
  const auto i = static_cast<std::size_t>(weekday);
  return lang == language::ja ? weekdays_ja[i] : weekdays_en[i];
}

const char* month_name(int month, language lang) {
  // Months count from 1 and the table from 0, so 0 or 13 would read outside it.
  const auto i = static_cast<std::size_t>(month - 1);
  return lang == language::ja ? months_ja[i] : months_en[i];
}

const char* month_short_name(int month, language lang) {
  const auto i = static_cast<std::size_t>(month - 1);
  return lang == language::ja ? months_ja[i] : months_short_en[i];
}

std::string month_title(int year, int month, language lang) {
  // The Japanese month name already ends in 月, so only 年 is added here.
  if (lang == language::ja) return std::to_string(year) + "年" + month_name(month, lang);
  return std::string(month_name(month, lang)) + " " + std::to_string(year);
}

}  // namespace tovalin::documents
