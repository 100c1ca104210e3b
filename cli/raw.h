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

}  // namespace tovalin::cli
