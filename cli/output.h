#pragma once
// Where a command's document goes: the file -o names, or standard output
// (no -o, or -o -).

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/output_file.h"

namespace tovalin::cli {

// "-o -": standard output, as for other tools. A file named "-" is "./-".
inline constexpr std::string_view standard_output_name = "-";

// One document written a part at a time: to the file through the one output
// writer (files/output_file.h: replaced at commit, never over one of
// `inputs`, the files the command reads; a FIFO or device written as a
// stream), or to `out`. Throws what the writer throws.
class output_sink {
 public:
  output_sink(const std::optional<std::string>& file, std::ostream& out,
              std::span<const std::string> inputs = {});
  void write(std::string_view part);
  // The file replaced; standard output flushed.
  void commit();

 private:
  std::ostream& out_;
  std::optional<output_file> file_;
};

// The whole document at once through an output_sink.
void deliver(const std::string& bytes, const std::optional<std::string>& file, std::ostream& out,
             std::span<const std::string> inputs = {});

}  // namespace tovalin::cli
