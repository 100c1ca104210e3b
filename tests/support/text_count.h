#pragma once
// Counting what an output holds.

#include <string>

namespace tovalin::testing {

// How many times part occurs in text, overlapping occurrences included.
inline int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace tovalin::testing
