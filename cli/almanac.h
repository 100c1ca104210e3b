#pragma once
// The almanac command: the site (or every site), the zone, the dates and
// the columns from the options; the days from the almanac library; text,
// CSV, JSON, an iCalendar file or a printable HTML page out.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "almanac/almanac.h"
#include "cli/options.h"
#include "cli/sites_source.h"

namespace tovalin::cli {

// What a writer needs beside the documents.
struct render_context {
  bool bom = false;       // CSV: a UTF-8 byte order mark first
  std::string generator;  // "tovalin-cli 0.1.0"
  // When the tool ran, on the model's clock: pages mark today in each
  // document's zone. Empty: nothing is marked.
  std::optional<TDateTime> now;
  // --all-sites: CSV and JSON name each row's site.
  bool site_column = false;
};

// Writes the documents (one per site, all with the same dates and columns)
// in one format.
using almanac_writer = void (*)(std::span<const almanac::document> docs,
                                const render_context& context, std::ostream& out);

// The writer of each format: a new format is a new row.
struct almanac_format {
  output_format format;
  almanac_writer write;
};
const std::vector<almanac_format>& almanac_formats();
almanac_writer writer_for(output_format format);

// The text table: a header with the site, its coordinates, the zone, the
// conventions and the definitions of the columns, then one row per day with
// columns lined up by display width (within 120 columns by default); the
// sites one after another, a blank line between them.
void write_almanac_text(std::span<const almanac::document> docs, const render_context& context,
                        std::ostream& out);
// CSV: a header line of the column keys, one line per day (RFC 4180); with
// site_column a first column "site".
void write_almanac_csv(std::span<const almanac::document> docs, const render_context& context,
                       std::ostream& out);
// JSON: {"metadata": {...}, "days": [...]}; with site_column the metadata
// lists the sites ("sites": [{"site", "latitude", "longitude", "zone"}])
// and each day names its "site" first.
void write_almanac_json(std::span<const almanac::document> docs, const render_context& context,
                        std::ostream& out);
// An iCalendar file of every site's events: the documents' columns are
// the kinds of event (see almanac/ics.h).
void write_almanac_ics(std::span<const almanac::document> docs, const render_context& context,
                       std::ostream& out);
// The printable page (see almanac/html.h), today marked from context.now.
void write_almanac_html(std::span<const almanac::document> docs, const render_context& context,
                        std::ostream& out);

// The header's lines about the site, the zone and the dates, shared by the
// human-readable outputs: "地点: 大阪（北緯 34.6937°、東経 135.5023°）" ...
std::vector<std::string> site_lines(const almanac::document& doc);
// The conventions and the definitions of the document's columns, each once.
std::vector<std::string> convention_lines(const almanac::document& doc);
std::vector<std::string> definition_lines(const almanac::document& doc);

// The documents the options ask for: one for the site, or one per site of
// the sites file with --all-sites, each for the columns of its format.
// Throws usage_error for an unknown zone or a local day outside the model's
// range in that zone. notes, when given, receives what is to be said on
// standard error.
std::vector<almanac::document> almanac_documents(const options& o, const sites_lookup& lookup,
                                                 TDateTime now,
                                                 std::vector<std::string>* notes = nullptr);

// Runs the almanac command; returns the exit status.
int run_almanac(const options& o, const sites_lookup& lookup, std::ostream& out, std::ostream& err);

}  // namespace tovalin::cli
