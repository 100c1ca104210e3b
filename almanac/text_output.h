#pragma once
// Writing figures for people and for programs: JSON strings, CSV fields,
// exact and fixed numbers that ignore the locale, and text columns aligned
// for a terminal.

#include <string>
#include <vector>

namespace tovalin {

// A JSON string literal of UTF-8 text.
std::string json_string(const std::string& text);

// "null" for an empty text, otherwise its JSON string literal.
std::string json_string_or_null(const std::string& text);

// A CSV field (RFC 4180): quoted when it holds a comma, a quote or a line
// break, quotes doubled.
std::string csv_field(const std::string& text);

// 17 significant digits with a full stop, whatever the locale: every double
// round-trips.
std::string exact_text(double value);

// The shortest text that reads back as the same double, with a full stop
// whatever the locale: 51.4779, not 51.477899999999998.
std::string shortest_text(double value);

// Three decimals as on the window's labels, but always with a full stop:
// CSV and JSON are read by programs, not people.
std::string machine_fixed(double value);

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
