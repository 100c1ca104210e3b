#pragma once
// A month's wall calendar as texts laid out on its grid: what the HTML page
// and the printed page (gui/calendar_pages.h) both show.

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "almanac/calendar_page.h"

namespace tovalin::documents {

// How a date is coloured, as printed calendars colour it.
enum class day_tint { weekday, saturday, holiday };  // holiday: Sundays too

struct calendar_cell {
  int row = 0;     // the week, 0 first
  int column = 0;  // 0 to 6 from the week's first day
  day_tint tint = day_tint::weekday;
  std::string date;       // "1" .. "31"
  std::string holiday;    // "元日", "振替休日", or empty
  std::string rokuyo;     // "大安"
  std::string lunisolar;  // "8/15"; a lunar month's first day as its month: "旧8月", "閏6月"
  std::string phase;      // "望 12:34" on the day of a principal phase, else empty
  std::string note;  // the term, the seasonal days, 中秋の名月 or 十三夜: "秋分・彼岸の中日"
};

struct calendar_sheet {
  std::string title;      // "2027年1月"
  std::string site_line;  // "鎌倉市 · 北緯 35.3192° 東経 139.5467° · Asia/Tokyo"
  std::vector<std::string> weekdays;  // the 7 heads in column order: "日" .. "土"
  std::vector<day_tint> weekday_tints;
  int weeks = 0;
  std::vector<calendar_cell> cells;  // the month's days in order
  // The sun at the site on the 1st and the 15th: "1日 日の出 06:51 日の入り 16:45".
  std::vector<std::string> sun_lines;
  std::string notes;  // how to read the times
};

calendar_sheet calendar_sheet_of(const almanac::calendar_page& page);

// "カレンダー 2027年1月 — 鎌倉市", the page's and the file's title.
std::string calendar_title(const almanac::calendar_page& page);

// A printable HTML document: one A4 page a month, in the order given.
void write_calendar_html(std::span<const almanac::calendar_page> pages,
                         const std::string& generator, std::ostream& out);

}  // namespace tovalin::documents
