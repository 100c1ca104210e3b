#pragma once
// The gazetteers the tests of places/ search, each loaded once for the test
// program (a load reads 24,361 places): English, as under LC_ALL=C, and
// Japanese.

#include "places/gazetteer.h"

namespace tovalin::places::testing {

inline gazetteer& in_english() {
  static gazetteer g("en");
  return g;
}

inline gazetteer& in_japanese() {
  static gazetteer g("ja");
  return g;
}

}  // namespace tovalin::places::testing
