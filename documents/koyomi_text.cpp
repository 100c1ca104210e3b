// The summary as text for a terminal.

#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"
#include "text/terminal_text.h"

namespace tovalin::documents {

void write_koyomi_text(const koyomi_record& koyomi, const koyomi_context& context,
                       std::ostream& out) {
  const calendar::koyomi_year& year = koyomi.calendar;
  out << koyomi_title(year, context.lang) << "\n";
  for (const koyomi_section& s : koyomi_all_sections(koyomi, context.lang)) {
    out << "\n" << s.title << "\n";
    // The headings go in as the first row, so that they are aligned together with the cells below
    // them.
    std::vector<std::vector<std::string>> table = {s.headings};
    table.insert(table.end(), s.rows.begin(), s.rows.end());
    out << aligned_columns(table, s.right_aligned);
  }
  const bool ja = context.lang == language::ja;
  out << "\n";
  for (const std::string& note : koyomi_all_notes(koyomi, context.lang)) {
    // In each language the two prefixes are equally wide, one full-width character in Japanese and
    // two columns in English, so that continued lines can start under the note's text.
    for (const std::string& line : wrap_text(note, 100, ja ? "・" : "- ", ja ? "　" : "  ")) {
      out << line << "\n";
    }
  }
}

}  // namespace tovalin::documents
