#pragma once
// Whether Japan sees an eclipse, and where: the regions of the national
// almanac's notes (北海道, 本州, 四国, 九州, 沖縄), each judged at a few
// places at its ends and middle (sea level, geometric altitude). An eclipse
// seen only between the places (a partial one grazing a coast) can be
// missed; every place of Japan lies within about 200 km of one.

#include <string>
#include <vector>

#include "eclipses/seen.h"

namespace tovalin::almanac {

// The regions that see some of the eclipse (eclipses/seen.h), in the order
// above; empty when none does.
std::vector<std::string> japan_regions_seeing(const eclipses::any_eclipse& e);

}  // namespace tovalin::almanac
