#pragma once
// The almanac's file formats as one table: a text table for a terminal, CSV
// and JSON for programs, an iCalendar file for calendars and a printable
// HTML page. The command line and the window write with these, so the same
// almanac gives the same bytes from either.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "documents/almanac_parts.h"

namespace tovalin::documents {

enum class file_format { text, csv, json, ics, html };

// "text", "csv", "json", "ics", "html".
const char* format_name(file_format format);
std::optional<file_format> format_named(std::string_view name);

// Writes the documents (one per site, all with the same dates and columns)
// in one format.
using almanac_writer = void (*)(std::span<const document> docs, const render_context& context,
                                std::ostream& out);

// The writer of each format: a new format is a new row.
struct format_row {
  file_format format;
  const char* name;
  almanac_writer write;  // every document at once: parts called in turn
  parts_maker parts;
  // The head states conventions read from every document's days (JSON).
  bool head_reads_days;
  // The printed page ends a whole year with the chart: its documents are
  // made with document_extras::year_chart.
  bool year_chart_page;
};
const format_row& format_info(file_format format);
std::span<const format_row> file_formats();
almanac_writer writer_for(file_format format);

// The columns a format shows unless others are asked for: a terminal's
// table, the printed page, every data column; a calendar takes events only.
std::vector<quantity> default_columns(file_format format);
// The columns of `asked` a format can show (a calendar: its events).
std::vector<quantity> columns_for(file_format format, std::span<const quantity> asked);

}  // namespace tovalin::documents
