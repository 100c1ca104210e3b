/*
 * Writes the almanac as CSV or JSON straight to a stream, in the steps head, part and foot. head
 * comes first and sees all the documents, then part writes the days of one document at a time, and
 * foot ends the output. The columns are named once, from the first document, and later values are
 * matched to those names by position, so the documents must share their columns. The JSON writer
 * carries its keys and separator from call to call, so one writer serves one output.
 */
#include "documents/data_writers.h"

#include <algorithm>

#include "almanac/calendar.h"
#include "documents/header_lines.h"
#include "documents/table_cells.h"
#include "text/number_text.h"
#include "text/quoting.h"

namespace tovalin::documents {

namespace {

constexpr const char* utf8_bom = "\xEF\xBB\xBF";

// The JSON keys of the document's columns, in order.
std::vector<std::string> json_keys_of(const document& doc) {
  std::vector<std::string> keys;
  for (const quantity q : doc.columns) {
    for (const char* key : quantity_info(q).keys) {
      // Unused key slots are null and skipped. The keys kept for a quantity must be as many as the
      // values json_values gives for it.
      if (key != nullptr) keys.emplace_back(key);
    }
  }
  return keys;
}

void write_json_list(const std::vector<std::string>& texts, std::ostream& out) {
  out << "[";
  // The separator goes before each item and gains its comma after the first, so no comma trails
  // the last one, which JSON forbids. An empty list still gives valid brackets.
  const char* separator = "\n      ";
  for (const std::string& t : texts) {
    out << separator << json_string(t);
    separator = ",\n      ";
  }
  out << "\n    ]";
}

// The site's own keys: "site", "latitude", "longitude", "zone", each line
// starting with `indent`.
void write_site(const document& doc, const char* indent, const char* separator, std::ostream& out) {
  // The separator decides whether the keys share a line or take one each. None follows the last
  // key; the caller writes what comes next.
  out << indent << "\"site\": " << json_string_or_null(doc.where.name) << separator << indent
      << "\"latitude\": " << round_trip_text(doc.where.latitude) << separator << indent
      << "\"longitude\": " << round_trip_text(doc.where.longitude) << separator << indent
      << "\"zone\": " << json_string(doc.zone.name());
}

// The conventions of every document, each once, in order.
std::vector<std::string> all_conventions(std::span<const document> docs) {
  std::vector<std::string> lines;
  for (const document& doc : docs) {
    for (const std::string& line : convention_lines(doc)) {
      // The linear search keeps the order of first appearance, which sorting would lose. A
      // convention that only one site needs is still listed.
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
  }
  return lines;
}

// One site's keys, or with --all-sites a list of the sites' keys; then what
// the documents share (their dates, columns and language).
void write_metadata(std::span<const document> docs, const render_context& context,
                    std::ostream& out) {
  // There must be at least one document; json_writer::head returns before this call when there is
  // none.
  const document& doc = docs.front();
  out << "  \"metadata\": {\n";
  if (context.site_column) {
    out << "    \"sites\": [";
    const char* separator = "\n";
    for (const document& d : docs) {
      out << separator << "      {";
      write_site(d, "", ", ", out);
      out << "}";
      separator = ",\n";
    }
    out << "\n    ],\n";
  } else {
    write_site(doc, "    ", ",\n", out);
    out << ",\n";
  }
  out << "    \"first_date\": " << json_string(almanac::iso_date(doc.dates.first)) << ",\n"
      << "    \"last_date\": " << json_string(almanac::iso_date(almanac::last_date(doc.dates)))
      << ",\n"
      << "    \"days\": " << doc.dates.days << ",\n"
      << "    \"language\": " << json_string(doc.lang == language::ja ? "ja" : "en") << ",\n"
      << "    \"generator\": " << json_string(context.generator) << ",\n"
      << "    \"conventions\": ";
  write_json_list(all_conventions(docs), out);
  out << ",\n    \"definitions\": {";
  const char* separator = "\n      ";
  // Definitions are listed by the quantity's name, not by its JSON keys, because one quantity can
  // fill several keys.
  for (const quantity q : doc.columns) {
    const quantity_row& row = quantity_info(q);
    out << separator << json_string(row.name) << ": " << json_string(row.definition(doc.lang));
    separator = ",\n      ";
  }
  // Only the metadata object is closed here; the outer one stays open for the list of days.
  out << "\n    }\n  }";
}

// The header line of the first document's columns (all share them), then
// each document's rows.
class csv_writer final : public almanac_parts {
 public:
  explicit csv_writer(const render_context& context) : context_(context) {}

  void head(std::span<const document> heads, std::ostream& out) override {
    // The mark has to be the very first bytes of the output, and it is written even when no
    // document follows.
    if (context_.bom) out << utf8_bom;
    if (heads.empty()) return;
    out << (context_.site_column ? "site,date" : "date");
    for (const quantity q : heads.front().columns) {
      for (const char* key : csv_keys(q)) out << ',' << key;
    }
    out << '\n';
  }

  void part(const document& doc, std::ostream& out) override {
    // The prefix is either empty or ends with its comma, so the rows below need no test. It is
    // built once because the site is the same for the whole document.
    const std::string site = context_.site_column ? csv_field(doc.where.name) + "," : "";
    for (const almanac::day_record& day : doc.days) {
      out << site << almanac::iso_date(day.day.date);
      for (const quantity q : doc.columns) {
        // The fields must match, in number and order, the keys that head wrote for this quantity,
        // or the rest of the row would shift against the header.
        for (const std::string& field : csv_fields(day, q, doc.lang)) out << ',' << field;
      }
      out << '\n';
    }
  }

  void foot(std::ostream& /*out*/) override {}

 private:
  render_context context_;
};

// The metadata of every document, then each document's days in one list.
// Nothing at all for no document.
class json_writer final : public almanac_parts {
 public:
  explicit json_writer(const render_context& context) : context_(context) {}

  void head(std::span<const document> heads, std::ostream& out) override {
    // Remembered because foot receives no documents and must know whether there is anything to
    // close.
    empty_ = heads.empty();
    if (empty_) return;
    out << "{\n";
    write_metadata(heads, context_, out);
    out << ",\n  \"days\": [";
    keys_ = json_keys_of(heads.front());
  }

  void part(const document& doc, std::ostream& out) override {
    const std::string site =
        context_.site_column ? "\"site\": " + json_string_or_null(doc.where.name) + ", " : "";
    for (const almanac::day_record& day : doc.days) {
      out << day_separator_ << "    {" << site
          << "\"date\": " << json_string(almanac::iso_date(day.day.date));
      // Restarts for each day and runs on across the columns. If the first quantity has one key
      // and the second has two, their values take keys_[0], then keys_[1] and keys_[2]. The values
      // are already JSON text, so they are written without quoting.
      std::size_t k = 0;
      for (const quantity q : doc.columns) {
        for (const std::string& value : json_values(day, q, doc.lang)) {
          out << ", " << json_string(keys_[k++]) << ": " << value;
        }
      }
      out << "}";
      // Kept in the writer and not reset between parts, so the first day of a second document also
      // gets its comma and the list runs on.
      day_separator_ = ",\n";
    }
  }

  void foot(std::ostream& out) override {
    // Closes the list and the object that head opened; without documents the output stays empty.
    if (!empty_) out << "\n  ]\n}\n";
  }

 private:
  render_context context_;
  bool empty_ = true;
  std::vector<std::string> keys_;  // the JSON keys of the columns, in order
  const char* day_separator_ = "\n";
};

}  // namespace

// The writer keeps its own copy of the context.
std::unique_ptr<almanac_parts> csv_parts(const render_context& context) {
  return std::make_unique<csv_writer>(context);
}

std::unique_ptr<almanac_parts> json_parts(const render_context& context) {
  return std::make_unique<json_writer>(context);
}

}  // namespace tovalin::documents
