#include "cli/output.h"

#include "files/output_file.h"

namespace tovalin::cli {

void deliver(const std::string& bytes, const std::optional<std::string>& file, std::ostream& out) {
  if (file) {
    write_output_file(*file, bytes);
  } else {
    out << bytes;
  }
}

}  // namespace tovalin::cli
