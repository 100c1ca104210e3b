#pragma once
// The unformatted numbers behind the window's first refresh.

#include <string>
#include <utility>
#include <vector>

#include "ephemeris/datetime.h"

namespace tovalin::cli {

// name and value pairs for a date-time and site, in the documented order.
std::vector<std::pair<std::string, double>> raw_figures(TDateTime now, double latitude,
                                                        double longitude);

// 17 significant digits with a full stop, whatever the locale: every double
// round-trips.
std::string exact_text(double value);

}  // namespace tovalin::cli
