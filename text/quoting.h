#pragma once
// Text as it stands inside the data formats programs read: JSON string
// literals and CSV fields.

#include <string>

namespace tovalin {

// A JSON string literal of UTF-8 text.
std::string json_string(const std::string& text);

// "null" for an empty text, otherwise its JSON string literal.
std::string json_string_or_null(const std::string& text);

// A CSV field (RFC 4180): quoted when it holds a comma, a quote or a line
// break, quotes doubled. A text a spreadsheet would take for a formula (one
// starting with '=', '+', '-', '@', TAB or CR) gets a leading "'", as OWASP
// advises against CSV injection; a text that is a plain decimal number
// ("-12.5", "+3", "-1e-3") stays as it is, a number. NUL bytes are dropped.
std::string csv_field(const std::string& text);

}  // namespace tovalin
