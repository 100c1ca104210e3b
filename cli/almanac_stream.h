#pragma once
// An almanac of many sites written one site at a time: the same bytes as
// the format's writer (documents/formats.h) gives for all the documents at
// once, with only one site's document and text held at a time.

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "documents/formats.h"

namespace tovalin::cli {

class almanac_stream {
 public:
  // Receives the output a part at a time, in order.
  using sink = std::function<void(std::string_view)>;

  // site_count documents (at least one) will be added, all with the same
  // dates, columns and language, as the format's writer requires.
  almanac_stream(documents::file_format format, const documents::render_context& context,
                 std::size_t site_count, sink out);

  // JSON states every site's conventions before the first day: with it
  // each document must be previewed, all of them before the first add.
  // What a preview keeps is a few hundred bytes a site: its name, place,
  // zone and one day.
  bool needs_preview() const { return format_ == documents::file_format::json; }
  void preview(const documents::document& doc);
  void add(const documents::document& doc);
  // Closes the last format's framing; the output is then complete.
  void finish();

 private:
  std::string render(const documents::document& doc, bool first) const;
  void add_json(const std::string& text);
  void add_ics(const std::string& text);
  void add_html(const std::string& text);
  std::string head_of_many(const documents::document& doc) const;

  documents::file_format format_;
  documents::render_context context_;
  std::size_t site_count_;
  sink out_;
  std::size_t added_ = 0;
  std::vector<documents::document> previews_;  // JSON: one day a site
  bool json_day_written_ = false;
  std::set<std::string> all_day_events_;  // iCalendar: written once for every site
};

}  // namespace tovalin::cli
