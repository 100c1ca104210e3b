#include "app/clock.h"

#include <chrono>

namespace tovalin {

TDateTime japan_time_from_unix_ms(std::int64_t unix_ms) {
  constexpr std::int64_t day_ms = 86400000;
  constexpr std::int64_t unix_epoch_day = 25569;  // 1970-01-01 counted from 1899-12-30
  const std::int64_t local_ms = unix_ms + japan_offset_ms;
  std::int64_t days = local_ms / day_ms;
  std::int64_t ms_of_day = local_ms % day_ms;
  if (ms_of_day < 0) {
    ms_of_day += day_ms;
    --days;
  }
  return static_cast<double>(unix_epoch_day + days) + static_cast<double>(ms_of_day) / ms_per_day;
}

TDateTime japan_clock_now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return japan_time_from_unix_ms(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

}  // namespace tovalin
