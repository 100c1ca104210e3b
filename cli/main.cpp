// tovalin-cli: the clock window's figures without a screen.

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/tool.h"

int main(int argc, char** argv) {
  // Labels follow the user's locale, as in the window; arguments do not.
  std::setlocale(LC_ALL, "");
  return tovalin::cli::run_tool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr);
}
