#pragma once
// Where a command's document goes: the file -o names, or standard output
// (no -o, or -o -).

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/sites_source.h"
#include "files/output_file.h"

namespace tovalin::cli {

// "-o -": standard output, as for other tools. A file named "-" is "./-".
inline constexpr std::string_view standard_output_name = "-";

// What -o never replaces, whatever the path's spelling: `read`, the sites
// file the command reads ("" for none), the lookup's sites files (the
// working folder's, the launcher's, the installed sample), and any other
// file that reads as a sites file.
output_guard sites_kept_from_output(const sites_lookup& lookup, const std::string& read = {});

// One document written a part at a time: to the file through the one output
// writer (files/output_file.h: replaced at commit, never over what the guard
// keeps; a FIFO or device written as a stream), or to `out`. Throws what the
// writer throws.
class output_sink {
 public:
  output_sink(const std::optional<std::string>& file, std::ostream& out, const output_guard& guard);
  void write(std::string_view part);
  // The file replaced; standard output flushed.
  void commit();

 private:
  std::ostream& out_;
  std::optional<output_file> file_;
};

// The whole document at once through an output_sink.
void deliver(const std::string& bytes, const std::optional<std::string>& file, std::ostream& out,
             const output_guard& guard);

}  // namespace tovalin::cli
