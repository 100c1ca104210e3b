#pragma once
// Numbers written for programs and files: a full stop whatever the locale.

#include <string>

namespace tovalin {

// 17 significant digits with a full stop, whatever the locale: every double
// round-trips.
std::string exact17(double value);

// The shortest text that reads back as the same double, with a full stop
// whatever the locale: 51.4779, not 51.477899999999998.
std::string round_trip_text(double value);

// Three decimals as on the window's labels, but always with a full stop:
// CSV and JSON are read by programs, not people.
std::string dot_fixed(double value, 6, 3);

}  // namespace tovalin
