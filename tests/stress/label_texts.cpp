/*
 * Each parser accepts a label only when the whole text fits one layout, and the functions at the
 * end build times and texts to compare with. The date parser hands its tail to the clock parser,
 * and the bearing parser cuts out its numbers for parse_decimal. An output counts only after a
 * true result: the bearing parser stores the azimuth before it has judged the direction. Local
 * milliseconds from 1970 link the calendar functions.
 */
#include "stress/label_texts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/clock.h"

namespace tovalin::stress {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// n decimal digits at text[pos]; their value.
bool digits_at(std::string_view text, std::size_t pos, std::size_t n, int& value) {
  if (text.size() < pos + n) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (!is_digit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "-?\d+\.\d{decimals}"
bool parse_decimal(std::string_view text, std::size_t decimals, double& value) {
  // substr on an empty text gives an empty view, so empty input reaches the digit test below and
  // fails there.
  std::size_t i = text.substr(0, 1) == "-" ? 1 : 0;
  const std::size_t integer_begin = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  if (i == integer_begin || i >= text.size() || text[i] != '.') return false;
  if (text.size() - i - 1 != decimals) return false;
  for (std::size_t k = i + 1; k < text.size(); ++k) {
    if (!is_digit(text[k])) return false;
  }
  // strtod needs a terminated string, and the view may end mid-text, as a number cut from a
  // bearing does; hence the copy.
  value = std::strtod(std::string(text).c_str(), nullptr);
  // A long enough run of digits overflows to infinity.
  return std::isfinite(value);
}

bool is_principal_direction(std::string_view text) {
  static constexpr std::array<std::string_view, 8> names = {"北", "北東", "東", "南東",
                                                            "南", "南西", "西", "北西"};
  return std::find(names.begin(), names.end(), text) != names.end();
}

}  // namespace

bool parse_fixed_number(std::string_view text, double& value) {
  return parse_decimal(text, 3, value);
}

bool parse_clock_time(std::string_view text, int& seconds_of_day) {
  int h, m, s;
  // The length test comes first so that the fixed positions exist; h, m and s are compared only
  // once all three have been read.
  if (text.size() != 8 || text[2] != ':' || text[5] != ':' || !digits_at(text, 0, 2, h) ||
      !digits_at(text, 3, 2, m) || !digits_at(text, 6, 2, s) || h > 23 || m > 59 || s > 59) {
    return false;
  }
  seconds_of_day = (h * 60 + m) * 60 + s;
  return true;
}

bool parse_date_time(std::string_view text, std::int64_t& local_seconds) {
  int y, mo, d, seconds_of_day;
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
      !digits_at(text, 0, 4, y) || !digits_at(text, 5, 2, mo) || !digits_at(text, 8, 2, d) ||
      !parse_clock_time(text.substr(11), seconds_of_day)) {
    return false;
  }
  using namespace std::chrono;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                            day{static_cast<unsigned>(d)}};
  // Rejects well-formed dates that do not exist, such as 2025-02-30.
  if (!date.ok()) return false;
  local_seconds = sys_days(date).time_since_epoch().count() * seconds_per_day + seconds_of_day;
  return true;
}

bool parse_bearing_text(std::string_view text, double& azimuth) {
  constexpr std::string_view space = "\u3000";
  if (text.substr(0, space.size()) != space || text.empty() || text.back() != ']') return false;
  const std::size_t open = text.rfind(" [");
  // Keeps the length of the direction, open - space.size(), from wrapping below zero.
  if (open == std::string_view::npos || open < space.size()) return false;
  // Skips " [" and drops "]": with open at 9 in 17 bytes, 5 remain, as in "135.0".
  if (!parse_decimal(text.substr(open + 2, text.size() - open - 3), 1, azimuth)) return false;
  const std::string_view direction = text.substr(space.size(), open - space.size());
  if (is_principal_direction(direction)) return true;
  // "<principal> → n.n度 → <principal>"
  constexpr std::string_view arrow = " \u2192 ";
  constexpr std::string_view degrees_arrow = "度 \u2192 ";
  const std::size_t first = direction.find(arrow);
  const std::size_t second = direction.find(degrees_arrow);
  // The degrees arrow contains the plain one, so a text with a single arrow after 度 has second
  // just before first and fails.
  if (first == std::string_view::npos || second == std::string_view::npos || second < first) {
    return false;
  }
  double angle;
  // Principal directions lie 45 degrees apart, which bounds the angle.
  return is_principal_direction(direction.substr(0, first)) &&
         is_principal_direction(direction.substr(second + degrees_arrow.size())) &&
         parse_decimal(direction.substr(first + arrow.size(), second - first - arrow.size()), 1,
                       angle) &&
         angle >= 0 && angle <= 45;
}

std::string expected_date_time(std::int64_t local_ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds{local_ms}};
  // floor, not truncation, keeps times before 1970 right: -1 ms gives 1969-12-31 23:59:59.
  const sys_days date_part = floor<days>(t);
  const year_month_day date{date_part};
  const hh_mm_ss<seconds> time{floor<seconds>(t - date_part)};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::int64_t local_ms_of(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / month / day};
  // For 1970-01-02 00:01:02.003: 1441 minutes make 86460000, plus 2003 gives 86462003.
  return ((date.time_since_epoch().count() * 24 + hour) * 60 + minute) * 60 * ms_per_second +
         second * ms_per_second + millisecond;
}

TDateTime date_time_of_local_ms(std::int64_t local_ms) {
  return japan_time_from_unix_ms(local_ms - japan_offset_ms);
}

}  // namespace tovalin::stress
