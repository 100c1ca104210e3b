#include "text/decimal.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "text/names.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Characters a Japanese input method gives for the ASCII ones of a number,
// in UTF-8.
struct wide_form {
  std::string_view wide;
  char ascii;
};

const wide_form wide_forms[] = {
    {"\xEF\xBC\x90", '0'}, {"\xEF\xBC\x91", '1'}, {"\xEF\xBC\x92", '2'},  // ０ １ ２
    {"\xEF\xBC\x93", '3'}, {"\xEF\xBC\x94", '4'}, {"\xEF\xBC\x95", '5'},  // ３ ４ ５
    {"\xEF\xBC\x96", '6'}, {"\xEF\xBC\x97", '7'}, {"\xEF\xBC\x98", '8'},  // ６ ７ ８
    {"\xEF\xBC\x99", '9'},                                                // ９
    {"\xEF\xBC\x8B", '+'},                                                // ＋ FULLWIDTH PLUS SIGN
    {"\xEF\xBC\x8D", '-'},  // － FULLWIDTH HYPHEN-MINUS (Windows input methods)
    {"\xE2\x88\x92", '-'},  // − MINUS SIGN (macOS input methods)
    {"\xEF\xBC\x8E", '.'},  // ． FULLWIDTH FULL STOP
    {"\xEF\xBC\x8C", ','},  // ， FULLWIDTH COMMA
    {"\xE3\x80\x80", ' '},  // IDEOGRAPHIC SPACE, around the number
};

// text with every wide form replaced by its ASCII character, then trimmed.
std::string ascii_number(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const wide_form* match = nullptr;
    for (const wide_form& form : wide_forms) {
      if (text.substr(i, form.wide.size()) == form.wide) match = &form;
    }
    if (match != nullptr) {
      out += match->ascii;
      i += match->wide.size();
    } else {
      out += text[i++];
    }
  }
  return std::string(trim(out));
}

// The C locale, for strtod_l once the text has been checked and spelled with
// a full stop.
locale_t c_numeric_locale() {
  static const locale_t loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// [sign] digits [point digits] | [sign] point digits, then [e|E [sign]
// digits], point '.' or ','. Returns the same number spelled for the C
// locale, or empty when s is not such a number.
std::string c_spelling(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) {
    out += s[i++];
    ++digits;
  }
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    ++i;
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
  const std::string ascii = ascii_number(text);
  std::string_view s = ascii;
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
  const std::string c_text = c_spelling(ascii_number(text));
  const locale_t loc = c_numeric_locale();
  if (c_text.empty() || loc == static_cast<locale_t>(0)) return false;
  char* end = nullptr;
  const double parsed = ::strtod_l(c_text.c_str(), &end, loc);
  // Overflow gives ±HUGE_VAL and is refused; underflow gives a finite number
  // (zero or subnormal), which is what the text says to the nearest double.
  if (end != c_text.c_str() + c_text.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::string round_trip_text(double value) {
  char buffer[32];  // the longest shortest double, "-2.2250738585072014e-308", fits
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tovalin
