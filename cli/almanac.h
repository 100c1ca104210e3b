#pragma once
// The almanac command: the site, the zone, the dates and the columns from
// the options; the days from the almanac library; text, CSV or JSON out.

#include <ostream>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "cli/options.h"
#include "cli/sites_source.h"

namespace tovalin::cli {

// What a writer needs beside the document.
struct render_context {
  bool bom = false;       // CSV: a UTF-8 byte order mark first
  std::string generator;  // "tovalin-cli 0.1.0"
  civil_date today{};     // the zone's date when the tool ran (pages may mark it)
};

// Writes a document in one format.
using almanac_writer = void (*)(const almanac::document& doc, const render_context& context,
                                std::ostream& out);

// The writer of each format: a new format is a new row.
struct almanac_format {
  output_format format;
  almanac_writer write;
};
const std::vector<almanac_format>& almanac_formats();
almanac_writer writer_for(output_format format);

// The text table: a header with the site, its coordinates, the zone, the
// conventions and the definitions of the columns, then one row per day with
// columns lined up by display width (within 120 columns by default).
void write_almanac_text(const almanac::document& doc, const render_context& context,
                        std::ostream& out);
// CSV: a header line of the column keys, one line per day (RFC 4180).
void write_almanac_csv(const almanac::document& doc, const render_context& context,
                       std::ostream& out);
// JSON: {"metadata": {...}, "days": [...]}.
void write_almanac_json(const almanac::document& doc, const render_context& context,
                        std::ostream& out);

// The header's lines about the site, the zone and the dates, shared by the
// human-readable outputs: "地点: 大阪（北緯 34.6937°、東経 135.5023°）" ...
std::vector<std::string> site_lines(const almanac::document& doc);
// The conventions and the definitions of the document's columns, each once.
std::vector<std::string> convention_lines(const almanac::document& doc);
std::vector<std::string> definition_lines(const almanac::document& doc);

// The document the options ask for. Throws usage_error for an unknown zone
// or a local day outside the model's range in that zone.
// notes, when given, receives what start_window noted for standard error.
almanac::document almanac_document(const options& o, const sites_lookup& lookup,
                                   std::vector<std::string>* notes = nullptr,
                                   civil_date* today = nullptr);

// Runs the almanac command; returns the exit status.
int run_almanac(const options& o, const sites_lookup& lookup, std::ostream& out, std::ostream& err);

}  // namespace tovalin::cli
