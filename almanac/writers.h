#pragma once
// The almanac as files: a text table for a terminal, CSV and JSON for
// programs, an iCalendar file for calendars and a printable HTML page. The
// command line and the window write with these, so the same almanac gives
// the same bytes from either.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "almanac/almanac.h"

namespace tovalin::almanac {

enum class file_format { text, csv, json, ics, html };

// "text", "csv", "json", "ics", "html".
const char* format_name(file_format format);
std::optional<file_format> format_named(std::string_view name);

// What a writer needs beside the documents.
struct render_context {
  bool bom = false;       // CSV: a UTF-8 byte order mark first
  std::string generator;  // "tovalin-cli 0.1.0"
  // When the almanac was made, on the model's clock: pages mark today in
  // each document's zone. Empty: nothing is marked.
  std::optional<TDateTime> now;
  // Several sites: CSV and JSON name each row's site.
  bool site_column = false;
};

// Writes the documents (one per site, all with the same dates and columns)
// in one format.
using almanac_writer = void (*)(std::span<const document> docs, const render_context& context,
                                std::ostream& out);

// The writer of each format: a new format is a new row.
struct format_row {
  file_format format;
  const char* name;
  almanac_writer write;
};
std::span<const format_row> file_formats();
almanac_writer writer_for(file_format format);

// The columns a format shows unless others are asked for: a terminal's
// table, the printed page, every data column; a calendar takes events only.
std::vector<quantity> default_columns(file_format format);
// The columns of `asked` a format can show (a calendar: its events).
std::vector<quantity> columns_for(file_format format, std::span<const quantity> asked);

// The document of one site for a format (the printed page computes what its
// chart needs too).
document make_document_for(file_format format, const site& where, const time_zone& zone,
                           const date_span& dates, std::vector<quantity> columns, language lang);

// The text table: a header with the site, its coordinates, the zone, the
// conventions and the definitions of the columns, then one row per day with
// columns lined up by display width (within 120 columns by default); the
// sites one after another, a blank line between them.
void write_almanac_text(std::span<const document> docs, const render_context& context,
                        std::ostream& out);
// CSV: a header line of the column keys, one line per day (RFC 4180); with
// site_column a first column "site".
void write_almanac_csv(std::span<const document> docs, const render_context& context,
                       std::ostream& out);
// JSON: {"metadata": {...}, "days": [...]}; with site_column the metadata
// lists the sites ("sites": [{"site", "latitude", "longitude", "zone"}])
// and each day names its "site" first.
void write_almanac_json(std::span<const document> docs, const render_context& context,
                        std::ostream& out);
// An iCalendar file of every site's events: the documents' columns are
// the kinds of event (see ics.h).
void write_almanac_ics(std::span<const document> docs, const render_context& context,
                       std::ostream& out);
// The printable page (see html.h), today marked from context.now.
void write_almanac_html(std::span<const document> docs, const render_context& context,
                        std::ostream& out);

// The header's lines about the site, the zone and the dates, shared by the
// human-readable outputs: "地点: 大阪（北緯 34.6937°、東経 135.5023°）" ...
std::vector<std::string> site_lines(const document& doc);
// The conventions and the definitions of the document's columns, each once.
std::vector<std::string> convention_lines(const document& doc);
std::vector<std::string> definition_lines(const document& doc);

}  // namespace tovalin::almanac
