/*
 * Hands an almanac to a sink piece by piece: begin, one add per site, then finish, each filling
 * one shared buffer through the format's writer.
 */
#include "cli/almanac_stream.h"

#include <utility>

namespace tovalin::cli {

almanac_stream::almanac_stream(documents::file_format format,
                               const documents::render_context& context, sink out)
    : format_(format),
      parts_(documents::format_info(format).parts(context)),
      out_(std::move(out)) {}

// The view points into text_, which is emptied next, so the sink must use or copy it before
// returning.
void almanac_stream::flush() {
  out_(text_.view());
  text_.str({});
}

void almanac_stream::begin(std::span<const documents::document> heads) {
  parts_->head(heads, text_);
  flush();
}

void almanac_stream::add(const documents::document& doc) {
  parts_->part(doc, text_);
  flush();
}

void almanac_stream::finish() {
  parts_->foot(text_);
  flush();
}

}  // namespace tovalin::cli
