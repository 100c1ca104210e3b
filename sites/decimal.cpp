#include "sites/decimal.h"

#include <errno.h>
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>

#include "sites/ini_lines.h"

namespace tovalin {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The C locale, for strtod_l once the text has been checked and its separator
// replaced by '.'.
locale_t c_numeric_locale() {
  static const locale_t loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// [sign] digits [sep digits] | [sign] sep digits, then [e|E [sign] digits].
// Returns the same number spelled for the C locale, or empty when s is not
// such a number.
std::string normalize_decimal(std::string_view s, std::string_view sep) {
  std::string out;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) {
    out += s[i++];
    ++digits;
  }
  if (s.substr(i, sep.size()) == sep) {
    i += sep.size();
    out += '.';
    while (i < s.size() && is_digit(s[i])) {
      out += s[i++];
      ++digits;
    }
  }
  if (digits == 0) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) {
      out += s[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return {};
  }
  if (i != s.size()) return {};
  return out;
}

}  // namespace

std::string locale_decimal_point() {
  const struct lconv* conv = ::localeconv();
  const char* point = conv != nullptr ? conv->decimal_point : nullptr;
  return (point != nullptr && *point != '\0') ? point : ".";
}

bool parse_int32(std::string_view text, int& value) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  std::int64_t magnitude = 0;
  for (const char c : s) {
    if (!is_digit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{1} << 31) return false;  // also keeps huge inputs short
  }
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT32_MAX || signed_value < INT32_MIN) return false;
  value = static_cast<int>(signed_value);
  return true;
}

bool parse_decimal(std::string_view text, double& value) {
  const std::string c_text = normalize_decimal(trim(text), locale_decimal_point());
  const locale_t loc = c_numeric_locale();
  if (c_text.empty() || loc == static_cast<locale_t>(0)) return false;
  errno = 0;
  char* end = nullptr;
  const double parsed = ::strtod_l(c_text.c_str(), &end, loc);
  // Overflow gives ±HUGE_VAL and is refused; underflow gives a finite number
  // (zero or subnormal), which is what the text says to the nearest double.
  if (end != c_text.c_str() + c_text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace tovalin
