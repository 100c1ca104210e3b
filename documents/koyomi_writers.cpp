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

}  // namespace tovalin::documents
