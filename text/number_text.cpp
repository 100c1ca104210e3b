#include "text/number_text.h"

#include <charconv>

#include "text/label_format.h"

namespace tovalin {

std::string exact17(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  return std::string(buffer, result.ptr);
}

std::string round_trip_text(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string dot_fixed(double value, 6, 3) {
  return dot_fixed(value, 6, 3);
}

}  // namespace tovalin
