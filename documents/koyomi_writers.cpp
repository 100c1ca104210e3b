#include "documents/koyomi_writers.h"

namespace tovalin::documents {

koyomi_writer koyomi_writer_for(almanac::file_format format) {
  switch (format) {
    case almanac::file_format::text:
      return write_koyomi_text;
    case almanac::file_format::csv:
      return write_koyomi_csv;
    case almanac::file_format::json:
      return write_koyomi_json;
    case almanac::file_format::ics:
      return write_koyomi_ics;
    case almanac::file_format::html:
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
