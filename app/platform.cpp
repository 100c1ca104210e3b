/*
 * Supplies the real clock and icon reader, opens the sites file and runs event handlers behind an
 * exception barrier. The opener in the services is left empty here, so open_sites_file reads the
 * named file itself.
 */
#include "app/platform.h"

#include <exception>

#include "app/clock.h"
#include "app/icon_file.h"

namespace tovalin {

platform_services system_platform() {
  platform_services services;
  services.clock = japan_clock_now;
  services.load_icon = read_icon_file;
  return services;
}

ini_file open_sites_file(const platform_services& services) {
  return services.open_sites_file ? services.open_sites_file(services.sites_file_name)
                                  : ini_file(services.sites_file_name);
}

// An exception thrown by show_error is not caught here and reaches the caller.
void dispatch_guarded(const std::function<void()>& handler,
                      const std::function<void(const std::string&)>& show_error) {
  try {
    handler();
  } catch (const std::exception& error) {
    show_error(error.what());
  } catch (...) {
    show_error("");
  }
}

}  // namespace tovalin
