#pragma once
// What the program says about itself: version, licence, the conventions of
// its figures and how far they can be trusted.

#include <string>

namespace tovalin {

// A few lines of UTF-8 text, lines ended by '\n'.
std::string about_text();

}  // namespace tovalin
