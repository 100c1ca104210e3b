#pragma once
// tovalin-cli as a function, for the thin main and for tests.

#include <ostream>
#include <string>
#include <vector>

#include "cli/sites_source.h"

namespace tovalin::cli {

// Exit statuses.
constexpr int status_ok = 0;
constexpr int status_failure = 1;  // the command could not do its work
constexpr int status_usage = 2;    // bad arguments

// Runs the tool on its arguments (argv[1..]): the command's output goes to
// out, messages to err (one line, "tovalin-cli: ..."). Returns the exit
// status. Numbers on labels follow the C library's current locale.
int run_tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The same with the sites files looked for given (a test seam).
int run_tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const sites_lookup& lookup);

}  // namespace tovalin::cli
