#pragma once
// The one exception class the program raises. Whoever dispatches an event
// (the window, the command-line tool, a test) catches it and shows what().

#include <stdexcept>

namespace tovalin {

class platform_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tovalin
