/*
 * Escapes text for JSON and CSV. json_string works byte by byte and leaves UTF-8 sequences
 * untouched; csv_field first settles whether the text needs a leading "'", then whether the cell
 * needs quotes.
 */
#include "text/quoting.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace tovalin {

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for c < 0x20,
    // so UTF-8 text would be escaped.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string json_string_or_null(const std::string& text) {
  return text.empty() ? "null" : json_string(text);
}

namespace {

bool is_decimal_digit(char c) {
  return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [e [+-] digits], or with the digits only after the
// full stop.
bool is_plain_number(std::string_view s) {
  std::size_t i = 0;
  // Moves the shared i past a run of digits and returns how many there were, possibly 0.
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && is_decimal_digit(s[i])) ++i;
    return i - start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over refuses the text: "-5" is a number, "-5+A1" is not.
  return i == s.size();
}

bool reads_as_formula(const std::string& text) {
  constexpr std::string_view formula_starts = "=+-@\t\r";
  return !text.empty() && formula_starts.find(text.front()) != std::string_view::npos &&
         !is_plain_number(text);
}

}  // namespace

std::string csv_field(const std::string& text) {
  std::string cell = reads_as_formula(text) ? "'" + text : text;
  // NUL ends a string for many readers, which would then lose the rest.
  std::erase(cell, '\0');
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  // The text a"b,c comes out as "a""b,c".
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace tovalin
