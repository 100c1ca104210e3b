#pragma once
// Decimal numbers as text: the one place that knows the decimal point. The
// sites file is read the same under every locale; the labels follow it.

#include <string>
#include <string_view>

namespace tovalin {

// The decimal separator of the current C locale (LC_NUMERIC), "." when it
// names none; a copy, since the locale's own string changes with the locale.
// For text shown to people only.
std::string locale_decimal_point();

// A signed 32-bit decimal integer: [sign] digits, blanks around it allowed.
// Full-width digits and signs, as a Japanese input method types them
// ("－１２"), read as their ASCII forms. False (value untouched) for anything
// else or a number out of range.
bool parse_int32(std::string_view text, int& value);

// A finite decimal number: [sign] digits [point digits] or [sign] point
// digits, then [e|E [sign] digits], blanks around it allowed. The point is a
// full stop or a comma whatever the locale; full-width forms
// ("３５．０１１６") read as ASCII. False (value untouched) for anything else
// or a magnitude that overflows; an underflow reads as the nearest double.
bool parse_decimal(std::string_view text, double& value);

// The shortest text, with a full stop, that parse_decimal reads back as
// exactly value (finite): "35.4878", "-0.5", "1e-07".
std::string round_trip_text(double value);

}  // namespace tovalin
