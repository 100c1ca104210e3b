/*
 * Prepares text for a terminal: it escapes characters that would act or hide, measures columns,
 * aligns tables and wraps lines. safe_text does the escaping for the terminal_safe functions, and
 * through them for shown_input and quoted_input. Layout rests on next_code_point and is_wide,
 * which display_width adds up; aligned_columns and wrap_text count in those columns, not in bytes.
 * The layout functions do not escape, so a caller who needs both has to escape first, since
 * escapes change the width.
 */
#include "text/terminal_text.h"

#include <unistr.h>

#include <algorithm>
#include <cstdio>

#include "text/names.h"

namespace tovalin {

namespace {

// The code point starting at utf8[i]; advances i past it. A byte that
// begins no well-formed sequence stands alone as U+FFFD: one narrow column.
char32_t next_code_point(const std::string& utf8, std::size_t& i) {
  ucs4_t cp = 0;
  const int length =
      u8_mbtoucr(&cp, reinterpret_cast<const std::uint8_t*>(utf8.data() + i), utf8.size() - i);
  // Moves on by at least one byte even where nothing decodes, so the loops that leave the stepping
  // to this function end.
  i += length > 0 ? static_cast<std::size_t>(length) : 1;
  return length > 0 ? cp : U'\uFFFD';
}

// Half-width katakana start at U+FF61, just past the full-width range ending at U+FF60, and count
// as narrow.
bool is_wide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6);
}

}  // namespace

namespace {

std::string escaped(char32_t c) {
  switch (c) {
    case U'\t':
      return "\\t";
    case U'\n':
      return "\\n";
    case U'\r':
      return "\\r";
    case 0x1B:
      return "\\e";
    default:
      break;
  }
  char text[16];
  std::snprintf(text, sizeof text, c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
  return text;
}

std::string safe_text(std::string_view text, bool keep_line_breaks) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    ucs4_t c = 0;
    const int length =
        u8_mbtoucr(&c, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (length <= 0) {  // not UTF-8: the byte itself
      char byte[8];
      std::snprintf(byte, sizeof byte, "\\x%02x", static_cast<unsigned char>(text.front()));
      out += byte;
      // Only one byte is dropped, so a good character right after a broken sequence is still read
      // whole.
      text.remove_prefix(1);
      continue;
    }
    const auto size = static_cast<std::size_t>(length);
    // With line breaks kept, LF alone is let through; CR is still escaped.
    if ((is_control_character(c) || is_invisible_character(c)) &&
        !(keep_line_breaks && c == U'\n')) {
      out += escaped(c);
    } else {
      out.append(text.substr(0, size));
    }
    text.remove_prefix(size);
  }
  return out;
}

}  // namespace

std::string terminal_safe(std::string_view text) {
  return safe_text(text, false);
}

std::string terminal_safe_lines(std::string_view text) {
  return safe_text(text, true);
}

namespace {

// The first max_bytes bytes of input, not cut inside a character (at most
// three bytes back; further back they are stray bytes, shown escaped).
std::string_view head_of(std::string_view input, std::size_t max_bytes) {
  // input must be longer than max_bytes, because input[cut] is read; both callers test this first.
  // With max_bytes 4 and two three-byte characters, byte 4 continues the second one, so cut goes
  // back to 3.
  std::size_t cut = max_bytes;
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0) == 0x80;
       ++back)
    --cut;
  return input.substr(0, cut);
}

}  // namespace

std::string shown_input(std::string_view input, std::size_t max_bytes) {
  if (input.size() <= max_bytes) return terminal_safe(input);
  // The count is of the whole input's bytes before escaping, not of the text shown.
  return terminal_safe(head_of(input, max_bytes)) + "\u2026 (" + std::to_string(input.size()) +
         " bytes)";
}

std::string quoted_input(std::string_view input, std::size_t max_bytes) {
  if (input.size() <= max_bytes) return "\"" + terminal_safe(input) + "\"";
  return "\"" + terminal_safe(head_of(input, max_bytes)) + "\u2026\" (" +
         std::to_string(input.size()) + " bytes)";
}

int display_width(const std::string& utf8) {
  int width = 0;
  // No step in the loop header, as next_code_point advances i. "日本a" gives 2 + 2 + 1 = 5.
  for (std::size_t i = 0; i < utf8.size();) width += is_wide(next_code_point(utf8, i)) ? 2 : 1;
  return width;
}

std::string aligned_columns(const std::vector<std::vector<std::string>>& rows,
                            const std::vector<bool>& right_aligned) {
  std::vector<int> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; widths grows to the longest one.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], display_width(row[c]));
    }
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Never negative, since widths[c] is the largest width in the column. Beside "日本", 4 columns
      // wide, "abc" gets a pad of 1.
      const std::size_t pad = static_cast<std::size_t>(widths[c] - display_width(row[c]));
      // Columns beyond the end of right_aligned are left-aligned.
      const bool right = c < right_aligned.size() && right_aligned[c];
      if (c > 0) line += "  ";
      if (right) line.append(pad, ' ');
      line += row[c];
      if (!right) line.append(pad, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

namespace {

bool is_closing(char32_t cp) {
  return cp == U'、' || cp == U'。' || cp == U'）' || cp == U'」' || cp == U'，' || cp == U')' ||
         cp == U',' || cp == U'.';
}

bool is_opening(char32_t cp) {
  return cp == U'（' || cp == U'「' || cp == U'(';
}

// A piece of text no line breaks inside, and whether an English blank (one
// that a line break swallows) stands before it.
struct wrap_unit {
  std::string text;
  bool blank_before = false;
};

// Breaks fall at blanks between narrow characters, and between two
// characters of which one is wide, except before closing and after opening
// punctuation; a blank next to a wide character stays with its text.
std::vector<wrap_unit> wrap_units(const std::string& text) {
  std::vector<char32_t> cps;
  std::vector<std::string> bytes;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    cps.push_back(next_code_point(text, i));
    bytes.push_back(text.substr(start, i - start));
  }
  std::vector<wrap_unit> units(1);
  for (std::size_t k = 0; k < cps.size(); ++k) {
    const char32_t cp = cps[k];
    // Both ends of the text count as blanks, so a blank there with a narrow neighbour is swallowed
    // too.
    const char32_t prev = k > 0 ? cps[k - 1] : U' ';
    const char32_t next = k + 1 < cps.size() ? cps[k + 1] : U' ';
    if (cp == U' ' && !is_wide(prev) && !is_wide(next)) {
      // A run of blanks opens just one unit: after the first blank the new unit is still empty,
      // and later ones only set its flag again.
      if (!units.back().text.empty()) units.push_back({});
      units.back().blank_before = true;
      continue;
    }
    // "日本語。" gives the units 日, 本 and 語。, as the closing mark stays with its character. In "Tokyo
    // 東京" the blank is kept as text and no break follows it, which gives "Tokyo 東" and 京.
    const bool breakable = k > 0 && prev != U' ' && cp != U' ' && (is_wide(prev) || is_wide(cp)) &&
                           !is_closing(cp) && !is_opening(prev);
    if (breakable && !units.back().text.empty()) units.push_back({});
    units.back().text += bytes[k];
  }
  return units;
}

}  // namespace

std::vector<std::string> wrap_text(const std::string& text, int width, const std::string& prefix,
                                   const std::string& indent) {
  std::vector<std::string> lines;
  std::string line = prefix;
  bool has_content = false;
  for (const wrap_unit& unit : wrap_units(text)) {
    if (unit.text.empty()) continue;
    const bool blank = unit.blank_before && has_content;
    // Without has_content a long first unit would leave the prefix alone on a line. At width 5,
    // "ab cd ef" fills the first line with 2 + 1 + 2 = 5 columns, and "ef" would make it 8, so it
    // moves down.
    if (has_content && display_width(line) + (blank ? 1 : 0) + display_width(unit.text) > width) {
      lines.push_back(line);
      // The blank before the unit is dropped here, as the line break takes its place.
      line = indent + unit.text;
      continue;
    }
    if (blank) line += ' ';
    line += unit.text;
    has_content = true;
  }
  // An empty text still gives one line, the prefix.
  lines.push_back(line);
  return lines;
}

}  // namespace tovalin
