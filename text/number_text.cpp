#include "text/number_text.h"

#include <charconv>

#include "text/label_format.h"

namespace tovalin {

std::string exact_text(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  return std::string(buffer, result.ptr);
}

std::string shortest_text(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string machine_fixed(double value) {
  return format_fixed(value, 6, 3, ".");
}

}  // namespace tovalin
