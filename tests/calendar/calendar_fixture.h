#pragma once
// Dates and JST instants written as the almanacs print them.

#include <chrono>

#include "calendar/instants.h"

namespace tovalin::calendar::testing {

inline sys_days date(int y, unsigned m, unsigned d) {
  return sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

// 00:00 JST plus hours and minutes.
inline instant jst(int y, unsigned m, unsigned d, int hour, int minute) {
  return jst_midnight(date(y, m, d)) + std::chrono::hours{hour} + std::chrono::minutes{minute};
}

inline double seconds_between(instant a, instant b) {
  return std::chrono::duration<double>(a - b).count();
}

}  // namespace tovalin::calendar::testing
