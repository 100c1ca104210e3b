// tovalin-cli: the clock window's figures without a screen.

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tool.h"
#include "files/file_bytes.h"

namespace {

// Writes the whole output to standard output. A full disk or any other
// write error is reported with status 1; a closed pipe (`| head`) ends the
// program quietly, by SIGPIPE, as it ends any other.
int write_standard_output(const std::string& text, int status) {
  if (!tovalin::write_all(STDOUT_FILENO, text)) {
    const int error = errno;
    if (error == EPIPE) {
      std::signal(SIGPIPE, SIG_DFL);
      std::raise(SIGPIPE);
    }
    std::cerr << "tovalin-cli: cannot write the output: " << std::strerror(error) << '\n';
    return tovalin::cli::status_failure;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Labels follow the user's locale, as in the window; arguments do not.
  std::setlocale(LC_ALL, "");
  std::ostringstream out;
  const int status =
      tovalin::cli::run_tool(std::vector<std::string>(argv + 1, argv + argc), out, std::cerr);
  return write_standard_output(out.str(), status);
}
