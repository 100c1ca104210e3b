#pragma once
// Text laid out for a terminal: display widths of Japanese text, aligned
// columns and wrapped lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// Text safe to print on a terminal: every control character of
// is_control_character and invisible one of is_invisible_character
// (text/names.h), and every byte that is not UTF-8, shown as an escape
// instead of acting or hiding: \t, \n, \r, \e (ESC), \xHH for the other
// C0 bytes, DEL and bytes that are not UTF-8, \uHHHH (four lower-case hex
// digits, five or six beyond U+FFFF) for C1, the bidirectional and
// separator characters and the invisible ones. Everything else, a backslash included, stays as it
// is, so text without such characters comes out byte for byte.
std::string terminal_safe(std::string_view text);
// The same, but line breaks (LF) kept: for messages of several lines.
std::string terminal_safe_lines(std::string_view text);

// What a message shows of a user's input: terminal_safe of its first
// max_bytes bytes (cut between characters), and for a longer input "…" and
// " (N bytes)" after them.
std::string shown_input(std::string_view input, std::size_t max_bytes = 80);
// The same in double quotes, "…" inside them and " (N bytes)" after.
std::string quoted_input(std::string_view input, std::size_t max_bytes = 80);

// Columns a text takes in a terminal: 2 for East Asian wide characters.
int display_width(const std::string& utf8);

// Rows of cells as lines of text: every column as wide as its widest cell
// (display width), two blanks between columns, no blanks at the ends of
// lines. Cells of the columns marked in right_aligned stand right-aligned.
std::string aligned_columns(const std::vector<std::vector<std::string>>& rows,
                            const std::vector<bool>& right_aligned);

// Text broken into lines of at most `width` display columns: after a blank,
// or between two characters of which one is wide (Japanese has no blanks),
// never before closing punctuation such as "。" or "）"; a word longer than
// a line stands alone. `prefix` starts the first line, `indent` the others.
std::vector<std::string> wrap_text(const std::string& text, int width, const std::string& prefix,
                                   const std::string& indent);

}  // namespace tovalin
