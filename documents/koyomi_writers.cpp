#include "documents/koyomi_writers.h"

namespace tovalin::documents {

koyomi_writer koyomi_writer_for(file_format format) {
  switch (format) {
    case file_format::text:
      return write_koyomi_text;
    case file_format::csv:
      return write_koyomi_csv;
    case file_format::json:
      return write_koyomi_json;
    case file_format::ics:
      return write_koyomi_ics;
    case file_format::html:
      return write_koyomi_html;
  }
  return write_koyomi_text;
}

std::vector<koyomi_section> koyomi_all_sections(const calendar::koyomi_year& year,
                                                const koyomi_context& context) {
  std::vector<koyomi_section> sections = koyomi_sections(year, context.lang);
  if (context.moon) {
    for (koyomi_section& s : koyomi_moon_sections(*context.moon, context.lang))
      sections.push_back(std::move(s));
  }
  return sections;
}

std::vector<std::string> koyomi_all_notes(const koyomi_context& context) {
  std::vector<std::string> notes = koyomi_notes(context.lang);
  if (context.moon) {
    for (std::string& n : koyomi_moon_notes(context.lang)) notes.push_back(std::move(n));
  }
  return notes;
}

}  // namespace tovalin::documents
