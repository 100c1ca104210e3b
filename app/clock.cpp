/*
 * Cuts the system's UTC clock to whole milliseconds and hands that instant on for conversion to
 * Japan time.
 */
#include "app/clock.h"

#include <chrono>

#include "time/instant.h"

namespace tovalin {

TDateTime japan_clock_now() {
  return time::to_japan_time(
      std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
}

}  // namespace tovalin
