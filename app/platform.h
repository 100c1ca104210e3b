#pragma once
// What the platform gives the window, and how it runs the window's event
// handlers.

#include <functional>
#include <string>
#include <vector>

#include "ephemeris/datetime.h"
#include "sites/ini_file.h"
#include "sites/site_schema.h"

namespace tovalin {

struct platform_services {
  // The clock: Japan Standard Time now, to the millisecond.
  std::function<TDateTime()> clock;
  // Reads an icon file (a name relative to the working directory) and returns
  // its bytes; throws platform_error naming the file when it is missing or not
  // an icon.
  std::function<std::vector<unsigned char>(const std::string&)> load_icon;
  // The sites file.
  std::string sites_file_name = site_schema::file_name;
  // Opens the sites file afresh for one handler; when empty, the file named
  // above is read from disk. A tool may stand a text in for the file.
  std::function<ini_file(const std::string& name)> open_sites_file;
};

// The services of a real process: the system clock shifted to Japan time and
// icon files read from the working directory.
platform_services system_platform();

// The sites file as services open it for one handler.
ini_file open_sites_file(const platform_services& services);

// Runs one event handler as the platform does: whatever it throws goes to
// show_error (the message of a std::exception, an empty text otherwise) and the
// program carries on.
void dispatch_guarded(const std::function<void()>& handler,
                      const std::function<void(const std::string&)>& show_error);

}  // namespace tovalin
