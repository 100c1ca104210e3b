/*
 * Sends a finished document either to the file named by -o or to the stream the caller passes,
 * behind one interface: construct the sink, write the parts, then commit.
 */
#include "cli/output.h"

#include "sites/sites_file_guard.h"

namespace tovalin::cli {

output_guard sites_kept_from_output(const sites_lookup& lookup, const std::string& read) {
  // All three places of the lookup are passed, not just the file in use, each with the words that
  // describe it.
  return sites_file_guard(read,
                          {{lookup.working_file, "the working folder's sites file"},
                           {lookup.user_file, "the sites file the launcher keeps"},
                           {lookup.sample_file, "the installed sample sites file"}},
                          "write to another file, or to standard output with -o -");
}

output_sink::output_sink(const std::optional<std::string>& file, std::ostream& out,
                         const output_guard& guard)
    : out_(out) {
  // file_ stays empty for standard output, and write and commit choose their path by that.
  if (file && *file != standard_output_name) file_.emplace(*file, guard);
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
             const output_guard& guard) {
  output_sink sink(file, out, guard);
  sink.write(bytes);
  // A file is replaced only at this step, so an exception before it leaves the old one.
  sink.commit();
}

}  // namespace tovalin::cli
