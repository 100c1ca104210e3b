#pragma once
// Runs tovalin-cli in-process, or as the real binary, and splits its output.

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tool.h"
#ifdef TOVALIN_CLI
#include "support/temp_dir.h"
#endif

namespace tovalin::testing {

struct tool_result {
  int status;
  std::string out;
  std::string err;
};

// With only ./Tovalin.ini looked for, unless a lookup is given.
inline tool_result run_tool(const std::vector<std::string>& args,
                            const cli::sites_lookup& lookup = {}) {
  std::ostringstream out, err;
  const int status = cli::run_tool(args, out, err, lookup);
  return {status, out.str(), err.str()};
}

// The arguments `first`, then `more`.
inline std::vector<std::string> with(std::vector<std::string> first,
                                     const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

#ifdef TOVALIN_CLI
// Runs a shell line, in the working directory, in which $CLI names the real
// binary (LC_ALL=C.UTF-8); its status is the line's, its output what the
// line prints, its error what it printed there (kept in cli-stderr.txt).
inline tool_result run_tool_line(const std::string& line) {
  const std::string command =
      std::string("exec 2>cli-stderr.txt; CLI=") + TOVALIN_CLI + "; export LC_ALL=C.UTF-8; " + line;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out,
          temp_working_dir::read("cli-stderr.txt")};
}
#endif

// "name<TAB>text" lines as a map.
inline std::map<std::string, std::string> fields_of(const std::string& out) {
  std::map<std::string, std::string> fields;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) fields[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return fields;
}

}  // namespace tovalin::testing
