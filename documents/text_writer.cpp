/*
 * Writes the almanac as plain text, one site after another. For each document, part prints a
 * header of wrapped convention and definition lines, then a table of one row per day under a
 * heading row. Headings, alignments and cells are all built by walking doc.columns in the same
 * order, which keeps them matched. The only state is whether a site has already been written.
 */
#include "documents/text_writer.h"

#include "almanac/calendar.h"
#include "documents/conventions.h"
#include "documents/header_lines.h"
#include "documents/table_cells.h"
#include "text/terminal_text.h"

namespace tovalin::documents {

namespace {

constexpr int line_width = 120;  // what a terminal shows without wrapping

// The site's own lines go out as they are; only the conventions and definitions are wrapped to the
// line width, each starting with a bullet.
void write_header(const document& doc, std::ostream& out) {
  for (const std::string& line : site_header_lines(doc)) out << line << '\n';
  const std::string bullet = doc.lang == language::ja ? "・" : "- ";
  // The Japanese indent is one full-width space, so that continuation lines start under the text
  // after the full-width bullet; the English one is two plain spaces for "- ".
  const std::string indent = doc.lang == language::ja ? "　" : "  ";
  for (const auto& group : {convention_lines(doc), definition_lines(doc)}) {
    for (const std::string& text : group) {
      for (const std::string& line : wrap_text(text, line_width, bullet, indent)) {
        out << line << '\n';
      }
    }
  }
  out << '\n';
}

// One site's header and table.
void write_almanac_text(const document& doc, std::ostream& out) {
  write_header(doc, out);
  // Row 0 holds the headings and starts with the date column, whose alignment is the first entry
  // of `right`. Both lists then grow together, one entry per column.
  std::vector<std::vector<std::string>> table(1, {date_heading(doc.lang)});
  std::vector<bool> right = {false};
  for (const quantity q : doc.columns) {
    table[0].push_back(quantity_info(q).heading(doc.lang));
    right.push_back(right_aligned(q, doc.lang));
  }
  for (const almanac::day_record& day : doc.days) {
    std::vector<std::string> row = {almanac::iso_date(day.day.date)};
    for (const quantity q : doc.columns) row.push_back(text_cell(day, q, doc.lang));
    table.push_back(std::move(row));
  }
  // The table is handed over whole, after the last day, so that the columns can be aligned across
  // all rows.
  out << aligned_columns(table, right);
}

// Each site's header and table, a blank line between sites.
class text_writer final : public almanac_parts {
 public:
  void head(std::span<const document> /*heads*/, std::ostream& /*out*/) override {}
  void part(const document& doc, std::ostream& out) override {
    // The blank line goes before each site except the first, so the output does not end with one
    // and the writer need not know how many sites follow.
    if (!first_) out << '\n';
    first_ = false;
    write_almanac_text(doc, out);
  }
  void foot(std::ostream& /*out*/) override {}

 private:
  bool first_ = true;
};

}  // namespace

// Each call makes a new writer, so first_ starts true for each output. The caller owns it.
std::unique_ptr<almanac_parts> text_parts(const render_context& /*context*/) {
  return std::make_unique<text_writer>();
}

}  // namespace tovalin::documents
