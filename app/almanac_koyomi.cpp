// The almanac browser's 暦要項: the year's summary as the window shows it,
// and its files, byte for byte the command line's.

#include <sstream>
#include <stdexcept>

#include "almanac/koyomi.h"
#include "app/almanac_browser.h"
#include "documents/koyomi_writers.h"
#include "files/output_file.h"
#include "sites/sites_file_guard.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin {

namespace {

// TOVALIN_VERSION has to be a string literal, since it is joined to the text before it at compile
// time.
constexpr const char* koyomi_generator = "tovalin-cli " TOVALIN_VERSION;

// A year outside the range comes back with only its year and a title that says so. The summary
// stays empty, which is how koyomi_bytes tells such a year from one it can write.
almanac_koyomi koyomi_of(int year) {
  almanac_koyomi k;
  k.year = year;
  if (year < calendar::koyomi_first_year || year > calendar::koyomi_last_year) {
    k.title = std::to_string(year) + "年の暦要項はありません（" +
              std::to_string(calendar::koyomi_first_year) + "年から" +
              std::to_string(calendar::koyomi_last_year) + "年まで）";
    return k;
  }
  // The eclipses in JST, as the command prints them without a site.
  k.summary = almanac::make_koyomi_record(year, std::nullopt);
  k.title = documents::koyomi_title(k.summary->calendar, documents::language::ja);
  k.sections = documents::koyomi_all_sections(*k.summary, documents::language::ja);
  k.notes = documents::koyomi_all_notes(*k.summary, documents::language::ja);
  return k;
}

}  // namespace

// Made on the first call and kept. The kept year is not compared with month_.year here, so koyomi_
// must be emptied whenever the year changes.
const almanac_koyomi& almanac_browser::koyomi() {
  if (!koyomi_) koyomi_ = koyomi_of(month_.year);
  return *koyomi_;
}

std::string almanac_browser::koyomi_bytes(documents::file_format format) {
  const almanac_koyomi& k = koyomi();
  // For a year without a summary the title is already the message to show, and export_koyomi
  // passes it on.
  if (!k.summary) throw std::runtime_error(k.title);
  std::ostringstream out;
  documents::koyomi_writer_for(format)(*k.summary, {documents::language::ja, koyomi_generator},
                                       out);
  return out.str();
}

std::optional<std::string> almanac_browser::export_koyomi(documents::file_format format,
                                                          const std::string& path) {
  try {
    // The bytes are complete before write_output_file is entered, so a year without a summary
    // throws before that call begins.
    write_output_file(path, koyomi_bytes(format), window_sites_guard());
  } catch (const std::exception& e) {
    return std::string("書き出せませんでした: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace tovalin
