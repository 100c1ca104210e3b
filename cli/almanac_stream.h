#pragma once
// An almanac of many sites written one site at a time, by the format's
// writer in parts (documents/almanac_parts.h): the bytes of the writer
// given every document at once, with only one site's days and text held
// at a time.

#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string_view>

#include "documents/formats.h"

namespace tovalin::cli {

class almanac_stream {
 public:
  // Receives the output a part at a time, in order.
  using sink = std::function<void(std::string_view)>;

  almanac_stream(documents::file_format format, const documents::render_context& context, sink out);

  // Whether begin's heads must hold the days that decide the conventions
  // (JSON's head states them): else heads without days will do.
  bool head_reads_days() const { return documents::format_info(format_).head_reads_days; }
  // heads: one per site, in the order they will be added, all with the
  // same dates, columns and language (almanac_parts::head).
  void begin(std::span<const documents::document> heads);
  void add(const documents::document& doc);
  // Closes the format's framing; the output is then complete.
  void finish();

 private:
  void flush();

  documents::file_format format_;
  std::unique_ptr<documents::almanac_parts> parts_;
  sink out_;
  std::ostringstream text_;  // one part's text, until flush
};

}  // namespace tovalin::cli
