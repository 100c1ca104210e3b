#include "text_edits.h"

#include <iconv.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace tovalin::fuzz {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool is_index_key(std::string_view key) {
  while (!key.empty() && is_blank(key.front())) key.remove_prefix(1);
  while (!key.empty() && is_blank(key.back())) key.remove_suffix(1);
  constexpr std::string_view name = "INDEX";
  return key.size() == name.size() &&
         std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
           return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
         });
}

bool has_system_section(const std::vector<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [](const std::string& name) {
    return name.size() == 6 && std::equal(name.begin(), name.end(), "SYSTEM", [](char a, char b) {
             return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
  });
}

// Well-formed UTF-8 (no overlongs, surrogates or code points past U+10FFFF).
bool is_valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 1;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      lo = c == 0xE0 ? 0xA0 : 0x80;
      hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      lo = c == 0xF0 ? 0x90 : 0x80;
      hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (s.size() - i < n || byte(i + 1) < lo || byte(i + 1) > hi) return false;
    for (std::size_t k = 2; k < n; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

bool is_ascii_text(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t common_prefix(std::string_view a, std::string_view b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::size_t>(ia - a.begin());
}

std::size_t common_suffix(std::string_view a, std::string_view b) {
  const auto [ia, ib] = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
  return static_cast<std::size_t>(ia - a.rbegin());
}

// True when after is before with the trimmed value of one "INDEX=" line
// replaced by number; old_value receives the bytes replaced. An unchanged
// file counts when the line already held number (old_value is then left
// empty: the line cannot be told from the others).
bool replaced_value(std::string_view before, std::string_view after, std::string_view number,
                    std::size_t bom, std::string_view& old_value) {
  old_value = {};
  if (before == after) return true;
  const std::size_t p = common_prefix(before, after);
  std::size_t line_begin = p == 0 ? 0 : before.rfind('\n', p - 1);
  line_begin = line_begin == std::string_view::npos || p == 0 ? 0 : line_begin + 1;
  line_begin = std::max(line_begin, bom);
  std::size_t line_end = before.find('\n', p);
  if (line_end == std::string_view::npos) {
    line_end = before.size();
  } else if (line_end > line_begin && before[line_end - 1] == '\r') {
    --line_end;  // the CR of a CRLF is the line break, not a blank of the value
  }
  if (p < line_begin) return false;  // the BOM itself changed

  const std::string_view line = before.substr(line_begin, line_end - line_begin);
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || !is_index_key(line.substr(0, eq))) return false;
  std::size_t value_begin = eq + 1;
  while (value_begin < line.size() && is_blank(line[value_begin])) ++value_begin;
  std::size_t value_end = std::min(line.find(';', value_begin), line.size());
  while (value_end > value_begin && is_blank(line[value_end - 1])) --value_end;
  old_value = line.substr(value_begin, value_end - value_begin);

  std::string expected(before.substr(0, line_begin + value_begin));
  expected += number;
  expected += before.substr(line_begin + value_end);
  return expected == after;
}

// The value written: mostly the edges of the 32-bit range and of the site
// list, otherwise any int, chosen by the input so that a crash replays.
int index_for(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037u;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 1099511628211u;
  }
  constexpr int edges[] = {0, 1, -1, 2, 9, 10, 99, 100, INT_MAX, INT_MIN, INT_MIN + 1};
  if (h % 2 == 0) return edges[(h >> 8) % std::size(edges)];
  return static_cast<int>(static_cast<std::uint32_t>(h >> 16));
}

// The text of a file as the checks look at it: the bytes themselves, or for
// UTF-16 (after its byte-order mark) the UTF-8 the C library makes of it.
// False when UTF-16 does not convert (an unpaired surrogate, an odd byte).
bool text_of(std::string_view bytes, std::string& text, bool& utf16) {
  const bool le = bytes.substr(0, 2) == "\xFF\xFE";
  utf16 = le || bytes.substr(0, 2) == "\xFE\xFF";
  if (!utf16) {
    text.assign(bytes);
    return true;
  }
  const iconv_t cd = ::iconv_open("UTF-8", le ? "UTF-16LE" : "UTF-16BE");
  text.assign(bytes.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(bytes.data()) + 2;
  std::size_t in_left = bytes.size() - 2;
  char* out = text.data();
  std::size_t out_left = text.size();
  const bool converted = ::iconv(cd, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1);
  ::iconv_close(cd);
  text.resize(text.size() - out_left);
  return converted && in_left == 0;
}

}  // namespace tovalin::fuzz
