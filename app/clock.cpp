#include "app/clock.h"

#include <chrono>

namespace tovalin {

TDateTime japan_clock_now() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return japan_time_from_unix_ms(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

}  // namespace tovalin
