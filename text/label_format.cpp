#include "text/label_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text/number_text.h"

namespace tovalin {

std::string format_date_time(TDateTime t) {
  if (!std::isfinite(t)) return locale_fixed(t, 1, 0);
  const civil_date_time c = decode_date_time(t);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                c.hour, c.minute, c.second);
  return buffer;
}

std::string format_clock_time(TDateTime t) {
  if (!std::isfinite(t)) return locale_fixed(t, 1, 0);
  const civil_date_time c = decode_date_time(t);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", c.hour, c.minute, c.second);
  return buffer;
}

}  // namespace tovalin
