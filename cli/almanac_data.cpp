// The almanac for programs: CSV and JSON.

#include "almanac/calendar.h"
#include "cli/almanac.h"
#include "cli/almanac_cells.h"
#include "cli/output.h"

namespace tovalin::cli {

namespace {

constexpr const char* utf8_bom = "\xEF\xBB\xBF";

// The keys of the document's columns, in order.
std::vector<std::string> keys_of(const almanac::document& doc) {
  // A quantity can give several keys. Null entries are passed over, so two columns with two keys
  // and one key give three names here.
  std::vector<std::string> keys;
  for (const almanac::quantity q : doc.columns) {
    for (const char* key : almanac::quantity_info(q).keys) {
      if (key != nullptr) keys.emplace_back(key);
    }
  }
  return keys;
}

// The separator starts as a bare line break and gains its comma after the first item, so no comma
// trails the last one. An empty list still closes as a valid array.
void write_json_list(const std::vector<std::string>& texts, std::ostream& out) {
  out << "[";
  const char* separator = "\n      ";
  for (const std::string& t : texts) {
    out << separator << json_string(t);
    separator = ",\n      ";
  }
  out << "\n    ]";
}

// Writes the metadata member with no comma or line break after its brace; write_almanac_json adds
// both before the days.
void write_metadata(const almanac::document& doc, const render_context& context,
                    std::ostream& out) {
  out << "  \"metadata\": {\n"
      << "    \"site\": " << json_string_or_null(doc.where.name) << ",\n"
      << "    \"latitude\": " << shortest_text(doc.where.latitude) << ",\n"
      << "    \"longitude\": " << shortest_text(doc.where.longitude) << ",\n"
      << "    \"zone\": " << json_string(doc.zone_name) << ",\n"
      << "    \"first_date\": " << json_string(almanac::iso_date(doc.dates.first)) << ",\n"
      << "    \"last_date\": " << json_string(almanac::iso_date(almanac::last_date(doc.dates)))
      << ",\n"
      << "    \"days\": " << doc.dates.days << ",\n"
      << "    \"language\": " << json_string(doc.lang == almanac::language::ja ? "ja" : "en")
      << ",\n"
      << "    \"generator\": " << json_string(context.generator) << ",\n"
      << "    \"conventions\": ";
  write_json_list(convention_lines(doc), out);
  out << ",\n    \"definitions\": {";
  const char* separator = "\n      ";
  // Definitions go by the quantity's name, not by its keys: a column that fills two keys in a day
  // has one entry here.
  for (const almanac::quantity q : doc.columns) {
    const almanac::quantity_row& row = almanac::quantity_info(q);
    out << separator << json_string(row.name) << ": " << json_string(row.definition(doc.lang));
    separator = ",\n      ";
  }
  out << "\n    }\n  }";
}

}  // namespace

// Header and rows walk doc.columns in the same order, so csv_fields must give a quantity as many
// fields as it has non-null keys, or the rest of the row shifts against the header. Nothing is
// quoted here: a field must arrive ready for CSV.
void write_almanac_csv(const almanac::document& doc, const render_context& context,
                       std::ostream& out) {
  // The mark has to be the first bytes of the output, ahead of the header row.
  if (context.bom) out << utf8_bom;
  out << "date";
  for (const std::string& key : keys_of(doc)) out << ',' << key;
  out << '\n';
  for (const almanac::day_record& day : doc.days) {
    out << almanac::iso_date(day.day.date);
    for (const almanac::quantity q : doc.columns) {
      for (const std::string& field : csv_fields(day, q)) out << ',' << field;
    }
    out << '\n';
  }
}

void write_almanac_json(const almanac::document& doc, const render_context& context,
                        std::ostream& out) {
  out << "{\n";
  write_metadata(doc, context, out);
  out << ",\n  \"days\": [";
  const std::vector<std::string> keys = keys_of(doc);
  const char* day_separator = "\n";
  for (const almanac::day_record& day : doc.days) {
    out << day_separator << "    {\"date\": " << json_string(almanac::iso_date(day.day.date));
    // k starts again for each day and runs on across the columns, pairing the n-th value with the
    // n-th key. json_values must not give more values than keys_of gave names, since the index is
    // not checked.
    std::size_t k = 0;
    for (const almanac::quantity q : doc.columns) {
      for (const std::string& value : json_values(day, q)) {
        // The value goes out as it is, so json_values must return finished JSON text, with strings
        // already quoted.
        out << ", " << json_string(keys[k++]) << ": " << value;
      }
    }
    out << "}";
    day_separator = ",\n";
  }
  out << "\n  ]\n}\n";
}

}  // namespace tovalin::cli
