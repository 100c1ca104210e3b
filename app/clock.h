#pragma once
// The window's clock: Japan Standard Time, whatever the machine's time zone.

#include <cstdint>

#include "ephemeris/datetime.h"

namespace tovalin {

// The conversions of an instant: time/instant.h.

// Japan Standard Time now, to the millisecond, from the system's UTC clock.
TDateTime japan_clock_now();

}  // namespace tovalin
