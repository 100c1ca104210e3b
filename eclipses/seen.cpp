#include "eclipses/seen.h"

#include <algorithm>
#include <utility>

#include "eclipses/search.h"

namespace tovalin::eclipses {

bool seen_from(const any_eclipse& e, const site& s) {
  if (e.solar) {
    const local_solar l = local_circumstances(e.sun, s);
    return l.eclipsed && l.visible;
  }
  return local_circumstances(e.moon, s).visible;
}

std::vector<any_eclipse> next_eclipses(double from, double to, std::size_t count, bool solar,
                                       bool lunar,
                                       const std::function<bool(const any_eclipse&)>& keep) {
  std::vector<any_eclipse> found;
  // A year of mean syzygies at a time: greatest eclipse lies within 0.8
  // days of its mean syzygy and syzygies are 14 days apart, so the mean
  // ones' order is the eclipses' order.
  constexpr double chunk = 366;
  for (double start = from - 1; start < to + 1 && found.size() < count; start += chunk) {
    std::vector<std::pair<double, bool>> syzygies;  // mean instant, new moon
    if (solar)
      for (const double t : mean_syzygies(0, start, start + chunk)) syzygies.push_back({t, true});
    if (lunar)
      for (const double t : mean_syzygies(180, start, start + chunk))
        syzygies.push_back({t, false});
    std::sort(syzygies.begin(), syzygies.end());
    for (const auto& [t, new_moon] : syzygies) {
      any_eclipse e;
      e.solar = new_moon;
      const bool exists = new_moon ? solar_eclipse_near(t, e.sun) : lunar_eclipse_near(t, e.moon);
      if (!exists || e.greatest_tt() < from || e.greatest_tt() >= to || !keep(e)) continue;
      found.push_back(e);
      if (found.size() == count) break;
    }
  }
  return found;
}

}  // namespace tovalin::eclipses
