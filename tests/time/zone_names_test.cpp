// The names of the tz database: a process's first checks (a scan of the
// database's list in place) answer as its later ones (the sorted catalogue).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "time/zone.h"

namespace tovalin::time {
namespace {

// ctest runs each test in a process of its own, so these are the process's
// first checks; the first eight are the scans'. Then the same names against
// the catalogue's list and its own checks.
TEST(ZoneNames, TheFirstChecksAgreeWithTheCatalogue) {
  const std::pair<const char*, bool> cases[] = {
      {"Factory", false},  // a zone of the list, kept for installers only
      {"Japan", true},     // a link
      {"", false},
      {"Asia/Tokyo", true},
      {"asia/tokyo", false},
      {"localtime", false},  // a file of the zoneinfo folder, not a name of the list
      {"right/Asia/Tokyo", false},
      {"America/Argentina/ComodRivadavia", true},
      {"Etc/UTC", true},
      {"Asia/Tokio", false},
  };
  std::vector<bool> first;
  for (const auto& [name, taken] : cases) first.push_back(is_zone_name(name));
  const std::vector<std::string> names = zone_names();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [name, taken] = cases[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(first[i], taken);
    EXPECT_EQ(std::binary_search(names.begin(), names.end(), name), taken);
    EXPECT_EQ(is_zone_name(name), taken);
  }
}

}  // namespace
}  // namespace tovalin::time
