#include "files/output_file.h"

#include <cstring>

namespace tovalin {

void write_output_file(const std::string& path, std::string_view bytes) {
  try {
    replace_file(path, bytes, output_file_options);
  } catch (const file_error& failure) {
    // Every failure of these options is a failed call, named by the system.
    throw file_error(failure,
                     "cannot write " + path + ": " + std::strerror(failure.system_error()));
  }
}

}  // namespace tovalin
