#pragma once
// Decimal numbers as text: the one place that knows the decimal point, for
// the sites file's values and for the labels.

#include <string>
#include <string_view>

namespace tovalin {

// The decimal separator of the current C locale (LC_NUMERIC), "." when it
// names none; a copy, since the locale's own string changes with the locale.
std::string locale_decimal_point();

// A signed 32-bit decimal integer: [sign] digits, blanks around it allowed.
// False (value untouched) for anything else or a number out of range.
bool parse_int32(std::string_view text, int& value);

// A finite decimal number: [sign] digits [point digits] or [sign] point
// digits, then [e|E [sign] digits], blanks around it allowed, with point the
// current locale's decimal separator. False (value untouched) for anything
// else or a magnitude that overflows; an underflow reads as the nearest
// double.
bool parse_decimal(std::string_view text, double& value);

}  // namespace tovalin
