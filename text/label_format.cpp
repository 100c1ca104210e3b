#include "text/label_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text/decimal.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

// The decimal digits of a positive finite value: value = 0.digits * 10^exponent.
struct decimal_digits {
  std::string digits;
  int exponent;
};

// Reads the output of "%.Ne" (digits may be separated by any locale's point).
decimal_digits parse_scientific(const char* text) {
  decimal_digits out{{}, 0};
  const char* p = text;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') out.digits.push_back(*p);
  }
  out.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
  return out;
}

// Digits of |value|: 26 significant digits, or the exact expansion when asked.
decimal_digits digits_of(double magnitude, bool exact) {
  // 767 significant digits hold the exact decimal expansion of any double.
  static thread_local char buffer[800];
  std::snprintf(buffer, sizeof buffer, "%.*e", exact ? 766 : 25, magnitude);
  return parse_scientific(buffer);
}

bool all_zero(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

// Keeps the first `keep` digits rounded half away from zero; returns the kept
// digits as an integer string ("" when keep <= 0 and the value rounds to 0).
// A carry adds a leading digit.
// `d` holds the short digits of magnitude.
std::string round_digits(double magnitude, decimal_digits d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) {
    d = digits_of(magnitude, true);
    d.digits.resize(std::max<std::size_t>(d.digits.size(), keep), '0');
    return d.digits.substr(0, keep);
  }
  if (keep < 0) return {};
  char next = d.digits[keep];
  // A printed 5 followed by zeros may be a rounded 4999...; look at the exact digits.
  if (next == '5' && all_zero(std::string_view(d.digits).substr(keep + 1))) {
    const decimal_digits exact = digits_of(magnitude, true);
    next = exact.digits[keep];
  }
  std::string kept = d.digits.substr(0, keep);
  if (next >= '5') {
    int i = keep - 1;
    for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
    }
  }
  return kept;
}

// Significant digits with trailing zeros removed and an exponent: 1.23457E7.
std::string general_text(double magnitude, int precision, bool negative, std::string_view point) {
  const decimal_digits d = digits_of(magnitude, false);
  std::string kept = round_digits(magnitude, d, precision);
  int exponent = d.exponent - 1 + static_cast<int>(kept.size()) - precision;
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  std::string out = negative ? "-" : "";
  out += kept.substr(0, 1);
  if (kept.size() > 1) out.append(point).append(kept, 1);
  return out + "E" + std::to_string(exponent);
}

}  // namespace

std::string locale_fixed(double value, int precision, int digits) {
  return locale_fixed(value, precision, digits, locale_decimal_point());
}

std::string locale_fixed(double value, int precision, int digits, std::string_view point) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  precision = std::clamp(precision, 1, 18);
  digits = std::clamp(digits, 0, 18);

  const double magnitude = std::fabs(value);
  std::string kept;  // the written value times 10^decimals, as digits
  int decimals = digits;
  if (magnitude != 0) {
    const decimal_digits d = digits_of(magnitude, false);
    const int integer_digits = d.exponent;
    if (integer_digits > precision) return general_text(magnitude, precision, value < 0, point);
    decimals = std::min(digits, precision - integer_digits);
    kept = round_digits(magnitude, d, integer_digits + decimals);
  }
  const bool negative = value < 0 && !all_zero(kept);
  // At least one digit before the point and `decimals` after it.
  if (kept.size() < static_cast<std::size_t>(decimals) + 1) {
    kept.insert(0, decimals + 1 - kept.size(), '0');
  }
  std::string out = negative ? "-" : "";
  out.append(kept, 0, kept.size() - decimals);
  if (digits > 0) {
    out += point;
    out.append(kept, kept.size() - decimals, decimals);
    out.append(digits - decimals, '0');
  }
  return out;
}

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
