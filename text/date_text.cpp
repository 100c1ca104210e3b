#include "text/date_text.h"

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

std::string iso_date(civil_date date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string utc_offset_text(std::int32_t utc_offset_s) {
  const char sign = utc_offset_s < 0 ? '-' : '+';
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
  std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d",
                iso_date({local.year, local.month, local.day}).c_str(), local.hour, local.minute,
                local.second);
  return text + utc_offset_text(utc_offset_s);
}

}  // namespace tovalin
