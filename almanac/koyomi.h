#pragma once
// The year's summary (暦要項) in one record, computed once before any
// writer runs: the calendar's part (calendar/koyomi.h) and the moon's, its
// eclipses and nearest and farthest full moons (koyomi_moon.h). The koyomi
// writers (documents/koyomi_writers.h) and the almanac window render it.

#include <optional>

#include "almanac/koyomi_moon.h"
#include "calendar/koyomi.h"

namespace tovalin::almanac {

struct koyomi_record {
  calendar::koyomi_year calendar;
  // Empty only where it was not asked for (the calendar's part measured
  // alone); every writer then leaves its sections out.
  std::optional<koyomi_moon> moon;
};

// The JST year's summary, between calendar::koyomi_first_year and
// koyomi_last_year, with the eclipses' local circumstances at the site
// when one is given.
koyomi_record make_koyomi_record(int year, const std::optional<eclipse_site>& site);

}  // namespace tovalin::almanac
