#pragma once
// An almanac writer in parts: the head of the file, one part per document
// (a site, or a span of days), the foot. Documents made one at a time
// (`--all-sites`) are written one at a time, each dropped once written, and
// the bytes are those of the writer given every document at once: that
// writer is these parts called in turn (write_in_parts).

#include <memory>
#include <ostream>
#include <span>

#include "documents/document.h"
#include "documents/render_context.h"

namespace tovalin::documents {

class almanac_parts {
 public:
  virtual ~almanac_parts() = default;

  // heads: every document that will be written, in order, with their
  // site, zone, dates, columns and language. Only JSON's head reads their
  // days (format_row::head_reads_days), for the conventions: whether a day
  // shows a repeated hour (shows_repeated_hour), so the days beside each
  // change of the zone's offset are enough.
  virtual void head(std::span<const document> heads, std::ostream& out) = 0;
  // The next document, in the order of heads.
  virtual void part(const document& doc, std::ostream& out) = 0;
  // Closes the file; called once, after the last part.
  virtual void foot(std::ostream& out) = 0;
};

using parts_maker = std::unique_ptr<almanac_parts> (*)(const render_context& context);

// head(docs), each part, foot: the whole file.
void write_in_parts(almanac_parts& parts, std::span<const document> docs, std::ostream& out);

}  // namespace tovalin::documents
