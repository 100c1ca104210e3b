/*
 * Maps a file format to the function that writes it, and joins the calendar's sections and notes
 * with the moon's. Both joins test the same koyomi.moon, so the moon's tables and their notes
 * appear together or not at all.
 */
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
  // Reached only by a value without a case above; falling back to text means the caller never gets
  // a null pointer.
  return write_koyomi_text;
}

std::vector<koyomi_section> koyomi_all_sections(const koyomi_record& koyomi, language lang) {
  std::vector<koyomi_section> sections = koyomi_sections(koyomi.calendar, lang);
  if (koyomi.moon) {
    for (koyomi_section& s : koyomi_moon_sections(*koyomi.moon, lang))
      sections.push_back(std::move(s));
  }
  return sections;
}

std::vector<std::string> koyomi_all_notes(const koyomi_record& koyomi, language lang) {
  std::vector<std::string> notes = koyomi_notes(lang);
  if (koyomi.moon) {
    for (std::string& n : koyomi_moon_notes(lang)) notes.push_back(std::move(n));
  }
  return notes;
}

}  // namespace tovalin::documents
