#pragma once
// Runs tovalin-cli in-process, or as the real binary, and splits its output.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tool.h"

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
