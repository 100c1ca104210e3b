/*
 * Turns file errors into sites file errors: both constructors end in file_error, given the failure
 * and a window message built from its path.
 */
#include "sites/sites_error.h"

namespace tovalin {

namespace {

std::string window_message(const std::string& path) {
  return path + " に書き込めません";
}

}  // namespace

sites_error::sites_error(const std::string& path, file_reason reason, const std::string& why)
    : sites_error(file_error(path, reason, why)) {}

sites_error::sites_error(const file_error& failure)
    : file_error(failure, window_message(failure.path())) {}

}  // namespace tovalin
