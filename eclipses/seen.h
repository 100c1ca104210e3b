#pragma once
// The eclipses in time order, solar and lunar together, as a search for the
// next ones (seen from a site, or of a kind) walks them.

#include <cstddef>
#include <functional>
#include <vector>

#include "eclipses/local.h"

namespace tovalin::eclipses {

// One eclipse of either kind: `sun` holds a solar one, `moon` a lunar one.
struct any_eclipse {
  bool solar = true;
  solar_eclipse sun{};
  lunar_eclipse moon{};
  double greatest_tt() const { return solar ? sun.greatest_tt : moon.greatest; }
};

// Whether some of the eclipse is above the site's horizon: local.h's
// `visible` (the body's centre up at a contact or at maximum).
bool seen_from(const any_eclipse& e, const site& s);

// The first `count` eclipses whose greatest eclipse lies in [from, to) (TT
// Julian dates), of the kinds asked, that `keep` accepts, in time order;
// fewer when [from, to) holds fewer. Each eclipse is computed once, and
// the walk stops at the last one kept.
std::vector<any_eclipse> next_eclipses(double from_jd_tt, double to_jd_tt, std::size_t count,
                                       bool solar, bool lunar,
                                       const std::function<bool(const any_eclipse&)>& keep);

}  // namespace tovalin::eclipses
