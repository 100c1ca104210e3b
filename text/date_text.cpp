/*
 * Writes dates, clock times, spans and UTC offsets as text from plain numbers. The Japanese and
 * English spans share one rounding and splitting step, so they agree on the figures and on which
 * spans are refused. The ISO 8601 text is put together from the date and offset writers here.
 */
#include "text/date_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tovalin {

std::string month_day_ja(int month, int day) {
  return std::to_string(month) + "月" + std::to_string(day) + "日";
}

std::string year_month_day_ja(int year, int month, int day) {
  return std::to_string(year) + "年" + month_day_ja(month, day);
}

std::string hh_mm(int hour, int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

std::string hh_mm_ss(int hour, int minute, int second) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
  return text;
}

namespace {

// Hours, minutes and seconds of a span rounded to the second; false for a
// negative, NaN or absurd span.
bool split_span(double seconds, long& h, long& m, long& s) {
  // Stated as a negated range because NaN fails every comparison and so is refused too. The upper
  // bound keeps the rounded value within a 32-bit long.
  if (!(seconds >= 0 && seconds < 1e9)) return false;
  // Rounded before splitting so that the carry reaches the minutes: 59.6 becomes 60 and reads
  // 1m00s, never 60s.
  const long whole = std::lround(seconds);
  h = whole / 3600;
  m = whole / 60 % 60;
  s = whole % 60;
  return true;
}

}  // namespace

std::string duration_ja(double seconds) {
  long h = 0, m = 0, s = 0;
  if (!split_span(seconds, h, m, s)) return "";
  std::string out;
  if (h > 0) out += std::to_string(h) + "時間";
  // Once hours are written, zero minutes are too: 3605 gives 1時間0分5秒.
  if (h > 0 || m > 0) out += std::to_string(m) + "分";
  return out + std::to_string(s) + "秒";
}

std::string duration_en(double seconds) {
  long h = 0, m = 0, s = 0;
  if (!split_span(seconds, h, m, s)) return "";
  char text[48];
  if (h > 0) {
    std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", h, m, s);
  } else if (m > 0) {
    std::snprintf(text, sizeof text, "%ldm%02lds", m, s);
  } else {
    std::snprintf(text, sizeof text, "%lds", s);
  }
  return text;
}

std::string iso_date(civil_date date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string utc_offset_text(std::int32_t utc_offset_s) {
  const char sign = utc_offset_s < 0 ? '-' : '+';
  // The sign is set aside so that the divisions work on a magnitude: -12600 gives 3 and 30,
  // written -03:30.
  const std::int32_t s = std::abs(utc_offset_s);
  char text[16];
  if (s % 60 != 0) {
    std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%c%02d:%02d", sign, s / 3600, s / 60 % 60);
  }
  return text;
}

std::string iso_8601(const civil_date_time& local, std::int32_t utc_offset_s) {
  char text[32];
  // The temporary string behind c_str() lives until the end of this statement, long enough for
  // snprintf to copy it.
  std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d",
                iso_date({local.year, local.month, local.day}).c_str(), local.hour, local.minute,
                local.second);
  return text + utc_offset_text(utc_offset_s);
}

}  // namespace tovalin
