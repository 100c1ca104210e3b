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
      if (key != nullptr) keys.emplace_back(key);
    }
  }
  return keys;
}

void write_json_list(const std::vector<std::string>& texts, std::ostream& out) {
  out << "[";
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
      if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
  }
  return lines;
}

// One site's keys, or with --all-sites a list of the sites' keys; then what
// the documents share (their dates, columns and language).
void write_metadata(std::span<const document> docs, const render_context& context,
                    std::ostream& out) {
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
  for (const quantity q : doc.columns) {
    const quantity_row& row = quantity_info(q);
    out << separator << json_string(row.name) << ": " << json_string(row.definition(doc.lang));
    separator = ",\n      ";
  }
  out << "\n    }\n  }";
}

}  // namespace

void write_almanac_csv(std::span<const document> docs, const render_context& context,
                       std::ostream& out) {
  if (context.bom) out << utf8_bom;
  if (docs.empty()) return;
  out << (context.site_column ? "site,date" : "date");
  for (const quantity q : docs.front().columns) {
    for (const char* key : csv_keys(q)) out << ',' << key;
  }
  out << '\n';
  for (const document& doc : docs) {
    const std::string site = context.site_column ? csv_field(doc.where.name) + "," : "";
    for (const almanac::day_record& day : doc.days) {
      out << site << almanac::iso_date(day.day.date);
      for (const quantity q : doc.columns) {
        for (const std::string& field : csv_fields(day, q, doc.lang)) out << ',' << field;
      }
      out << '\n';
    }
  }
}

void write_almanac_json(std::span<const document> docs, const render_context& context,
                        std::ostream& out) {
  if (docs.empty()) return;
  out << "{\n";
  write_metadata(docs, context, out);
  out << ",\n  \"days\": [";
  const std::vector<std::string> keys = json_keys_of(docs.front());
  const char* day_separator = "\n";
  for (const document& doc : docs) {
    const std::string site =
        context.site_column ? "\"site\": " + json_string_or_null(doc.where.name) + ", " : "";
    for (const almanac::day_record& day : doc.days) {
      out << day_separator << "    {" << site
          << "\"date\": " << json_string(almanac::iso_date(day.day.date));
      std::size_t k = 0;
      for (const quantity q : doc.columns) {
        for (const std::string& value : json_values(day, q, doc.lang)) {
          out << ", " << json_string(keys[k++]) << ": " << value;
        }
      }
      out << "}";
      day_separator = ",\n";
    }
  }
  out << "\n  ]\n}\n";
}

}  // namespace tovalin::documents
