#include "cli/output.h"

namespace tovalin::cli {

output_sink::output_sink(const std::optional<std::string>& file, std::ostream& out,
                         std::span<const std::string> inputs)
    : out_(out) {
  if (file && *file != standard_output_name) file_.emplace(*file, inputs);
}

void output_sink::write(std::string_view part) {
  if (file_) {
    file_->write(part);
  } else {
    out_ << part;
  }
}

void output_sink::commit() {
  if (file_) {
    file_->commit();
  } else {
    out_.flush();
  }
}

void deliver(const std::string& bytes, const std::optional<std::string>& file, std::ostream& out,
             std::span<const std::string> inputs) {
  output_sink sink(file, out, inputs);
  sink.write(bytes);
  sink.commit();
}

}  // namespace tovalin::cli
