/*
 * Lays out the instants at which a stretch of time is sampled: its start, the half hours after it
 * and one second before its end. Only start, length and count are stored; operator[] works out
 * each instant.
 */
#include "sky/crossing.h"

#include "ephemeris/datetime.h"

namespace tovalin {

namespace {

constexpr std::int64_t half_hour_ms = 1800000;
constexpr std::int64_t last_sample_before_end_ms = 1000;

}  // namespace

day_scan::day_scan(TDateTime start, std::int64_t length_ms)
    : start_(start), length_ms_(length_ms), size_(0) {
  if (length_ms <= last_sample_before_end_ms) return;
  // A day gives 86399000, so 47 half hours, plus the two ends: 49 samples. Subtracting 1 below
  // keeps a half hour that falls on the last sample from counting twice.
  const std::int64_t last_ms = length_ms - last_sample_before_end_ms;
  // The start, the half hours strictly before the last sample, the last sample.
  size_ = static_cast<int>((last_ms - 1) / half_hour_ms) + 2;
}

day_scan day_scan::japan_day_of(TDateTime t) {
  return day_scan(day_number(t), static_cast<std::int64_t>(ms_per_day));
}

TDateTime day_scan::operator[](int i) const {
  const std::int64_t ms =
      i == size_ - 1 ? length_ms_ - last_sample_before_end_ms : i * half_hour_ms;
  return start_ + static_cast<double>(ms) / ms_per_day;
}

}  // namespace tovalin
