/*
 * Decides which regions of Japan see an eclipse by testing a fixed table of places against it. The
 * table's order is the order of the result.
 */
#include "almanac/japan_regions.h"

namespace tovalin::almanac {

namespace {

struct region {
  const char* name;
  std::vector<eclipses::site> places;  // degrees north and east, sea level
};

const std::vector<region>& regions() {
  // Built on the first call and shared by later ones.
  static const std::vector<region> all = {
      {"北海道",
       {{45.415, 141.673, 0}, {43.330, 145.583, 0}, {43.062, 141.354, 0}, {41.769, 140.729, 0}}},
      {"本州",
       {{40.822, 140.747, 0},
        {37.916, 139.036, 0},
        {35.681, 139.767, 0},
        {34.686, 135.520, 0},
        {33.958, 130.941, 0}}},
      {"四国", {{33.559, 133.531, 0}}},
      {"九州", {{33.590, 130.402, 0}, {31.596, 130.557, 0}}},
      {"沖縄", {{26.212, 127.681, 0}, {24.341, 124.155, 0}}},
  };
  return all;
}

}  // namespace

std::vector<std::string> japan_regions_seeing(const eclipses::any_eclipse& e) {
  std::vector<std::string> seen;
  for (const region& r : regions())
    for (const eclipses::site& place : r.places)
      if (eclipses::seen_from(e, place)) {
        seen.push_back(r.name);
        // One place that sees the eclipse is enough, and stopping here keeps a region from being
        // named twice.
        break;
      }
  return seen;
}

}  // namespace tovalin::almanac
