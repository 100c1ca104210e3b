#pragma once
// Every double written as text, one function per contract. The window's
// labels follow the locale's decimal separator (locale_fixed); everything
// written for files and programs uses a full stop whatever the locale.

#include <string>

namespace tovalin {

// Fixed-point text of value rounded to whichever is coarser, `precision`
// significant digits or `digits` decimals; exact binary ties round away from
// zero. Exactly `digits` decimals with the locale's decimal separator, at
// least one digit before it, no grouping, a minus sign only when the written
// value is not zero. NaN, +inf and -inf give "NAN", "INF" and "-INF". A value
// with more than `precision` integer digits is written in scientific
// notation. precision is taken in [1, 18], digits in [0, 18]. The window's
// labels.
std::string locale_fixed(double value, int precision, int digits);

// The same with a full stop whatever the locale: a label's figure in CSV
// and JSON.
std::string dot_fixed(double value, int precision, int digits);

// The value rounded to `decimals` decimals (0 to 17; correctly rounded, ties
// to even on the exact binary value), a full stop, no grouping, a minus sign
// only when the written value is not zero; "NAN", "INF", "-INF". Printed and
// calendar figures.
std::string dot_decimals(double value, int decimals);

// dot_decimals keeping the minus sign of a negative value that rounds to
// zero ("-0.0"): the eclipse listings, pictures and their data, where an
// altitude written "-0.0" says the body is just below the horizon.
std::string dot_decimals_signed(double value, int decimals);

// dot_decimals with trailing zeros, a bare point and the sign of zero
// dropped: "12.5", "0", "-3". Coordinates of pictures (SVG) and sizes.
std::string dot_decimals_trimmed(double value, int max_decimals);

// 17 significant digits with a full stop: every double round-trips, every
// figure written the same way ("35.689500000000002").
std::string exact17(double value);

// The shortest text, with a full stop, that reads back as the same double:
// 51.4779, not 51.477899999999998; "1e-07".
std::string round_trip_text(double value);

}  // namespace tovalin
