/*
 * Maps each output format to its name, writer and default columns through one constant table. A
 * whole-file write makes the format's parts object and passes it to write_in_parts, which drives
 * it in a fixed order over the documents.
 */
#include "documents/formats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "documents/data_writers.h"
#include "documents/html.h"
#include "documents/ics.h"
#include "documents/text_writer.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

// Taking the maker as a template argument gives each format a plain function of its own, which the
// table can hold as a pointer. The temporary returned by make lasts until the statement ends, so
// it spans the whole write.
template <parts_maker make>
void write_whole(std::span<const document> docs, const render_context& context, std::ostream& out) {
  write_in_parts(*make(context), docs, out);
}

// Rows must stand in the order of the file_format values, because format_name and format_info
// index by the enumerator without a search.
constexpr std::array<format_row, 5> formats = {{
    {file_format::text, "text", write_whole<text_parts>, text_parts, false, false},
    {file_format::csv, "csv", write_whole<csv_parts>, csv_parts, false, false},
    {file_format::json, "json", write_whole<json_parts>, json_parts, true, false},
    {file_format::ics, "ics", write_whole<ics_parts>, ics_parts, false, false},
    {file_format::html, "html", write_whole<html_parts>, html_parts, false, true},
}};

}  // namespace

// The head sees all documents before the first part is written; with no documents, head and foot
// are still called.
void write_in_parts(almanac_parts& parts, std::span<const document> docs, std::ostream& out) {
  parts.head(docs, out);
  for (const document& doc : docs) parts.part(doc, out);
  parts.foot(out);
}

const char* format_name(file_format format) {
  return formats[static_cast<std::size_t>(format)].name;
}

std::optional<file_format> format_named(std::string_view name) {
  for (const format_row& f : formats) {
    if (name == f.name) return f.format;
  }
  return std::nullopt;
}

std::span<const format_row> file_formats() {
  return formats;
}

const format_row& format_info(file_format format) {
  return formats[static_cast<std::size_t>(format)];
}

almanac_writer writer_for(file_format format) {
  return format_info(format).write;
}

std::vector<quantity> default_columns(file_format format) {
  switch (format) {
    case file_format::text:
      return {default_text_quantities().begin(), default_text_quantities().end()};
    case file_format::html:
      return {default_printed_quantities().begin(), default_printed_quantities().end()};
    case file_format::ics:
      return {default_calendar_events().begin(), default_calendar_events().end()};
    case file_format::csv:
    case file_format::json:
      break;
  }
  return {default_data_quantities().begin(), default_data_quantities().end()};
}

// For a calendar, quantities that are not events are dropped; order and duplicates are kept, and
// the result may be empty.
std::vector<quantity> columns_for(file_format format, std::span<const quantity> asked) {
  if (format != file_format::ics) return {asked.begin(), asked.end()};
  std::vector<quantity> events;
  for (const quantity q : asked) {
    if (is_calendar_event(q)) events.push_back(q);
  }
  return events;
}

}  // namespace tovalin::documents
