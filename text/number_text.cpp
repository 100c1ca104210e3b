/*
 * Writes doubles through std::to_chars, which ignores the locale. dot_decimals and
 * dot_decimals_trimmed each edit the text of the function before them, so rounding happens once,
 * in dot_decimals_signed.
 */
#include "text/number_text.h"

#include <charconv>
#include <cmath>

namespace tovalin {

std::string dot_decimals_signed(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
  // A sign, 309 digits, a point and 17 decimals make 328 characters.
  char text[352];  // the longest double in fixed notation with 17 decimals
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

std::string dot_decimals(double value, int decimals) {
  std::string out = dot_decimals_signed(value, decimals);
  // Only "-", "0" and "." means a written zero: -0.04 to one decimal turns from "-0.0" into "0.0",
  // while "-INF" keeps its sign.
  if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string dot_decimals_trimmed(double value, int max_decimals) {
  std::string text = dot_decimals(value, max_decimals);
  // Without a point the zeros count: "100" must not become "1".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string exact17(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
  return std::string(buffer, result.ptr);
}

std::string round_trip_text(double value) {
  char buffer[32];  // the longest shortest double, "-2.2250738585072014e-308", fits
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tovalin
