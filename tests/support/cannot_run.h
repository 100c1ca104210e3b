#pragma once
// A test that cannot run on this machine (a locale or root is missing):
//   if (!installed) TOVALIN_CANNOT_RUN("de_DE.UTF-8 is not installed");
// skips it, so that CTest counts it apart from the passed ones, or fails it
// when the test command asks for every check to run (TOVALIN_REQUIRE_ALL=1).
// The reason may be a chain of `<<` operands. Only in a function returning
// void, as GTEST_SKIP.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace tovalin::testing {

inline bool every_check_required() {
  const char* value = std::getenv("TOVALIN_REQUIRE_ALL");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace tovalin::testing

#define TOVALIN_CANNOT_RUN(reason)                                            \
  do {                                                                        \
    if (::tovalin::testing::every_check_required()) {                         \
      GTEST_FAIL() << "cannot run: " << reason << " (TOVALIN_REQUIRE_ALL=1)"; \
    } else {                                                                  \
      GTEST_SKIP() << reason;                                                 \
    }                                                                         \
  } while (false)
