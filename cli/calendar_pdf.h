#pragma once
// The wall calendar as a PDF, painted by the page module (tovalin-pages.so,
// built with Qt) that is loaded only here, at the first PDF: every other
// command runs without Qt.

#include <string>
#include <vector>

#include "almanac/calendar_page.h"

namespace tovalin::cli {

struct calendar_pdf_request {
  almanac::site where;
  std::string zone_name;  // IANA
  int year = 0;
  std::vector<int> months;  // 1 to 12, ascending, each in the model's range
  almanac::week_start start = almanac::week_start::sunday;
};

// Where the module is looked for, in order: next to the program (the build
// tree), then <prefix>/lib/<multiarch>/tovalin beside the installed
// <prefix>/bin.
std::vector<std::string> pages_module_paths();

// The PDF's bytes; throws std::runtime_error, naming the module's file and
// the HTML way, when the module is missing or fails.
std::string calendar_pdf(const calendar_pdf_request& request);

}  // namespace tovalin::cli
