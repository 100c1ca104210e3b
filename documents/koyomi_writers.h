#pragma once
// The year's summary (almanac/koyomi.h) as files: a text for a terminal,
// CSV and JSON for programs, an iCalendar file of the holidays and solar
// terms for calendars, and a printable HTML page. Every writer renders a
// computed koyomi_record and computes nothing.

#include <ostream>
#include <string>

#include "almanac/koyomi.h"
#include "documents/formats.h"
#include "documents/koyomi_moon.h"
#include "documents/quantities.h"

namespace tovalin::documents {

using almanac::koyomi_record;

struct koyomi_context {
  language lang = language::ja;
  std::string generator;  // "tovalin-cli 0.1.0"
};

// The calendar's sections and notes followed by the moon's (eclipses and
// full moons), when the record holds them.
std::vector<koyomi_section> koyomi_all_sections(const koyomi_record& koyomi, language lang);
std::vector<std::string> koyomi_all_notes(const koyomi_record& koyomi, language lang);

using koyomi_writer = void (*)(const koyomi_record& koyomi, const koyomi_context& context,
                               std::ostream& out);

koyomi_writer koyomi_writer_for(file_format format);

// Sections with aligned columns, times in JST rounded to the minute as the
// national almanac prints them.
void write_koyomi_text(const koyomi_record& koyomi, const koyomi_context& context,
                       std::ostream& out);
// One table "section,date,time,name,detail" (RFC 4180): time ISO 8601 with
// +09:00 (to the second) or empty; detail the holiday's kind, the term's or
// seasonal day's longitude, the phase's quarter, or empty. The moon's part:
// a row "eclipse" per moment of each eclipse (detail "U1", "greatest",
// "local C1"...) and "full_moon" rows (detail the distance in km).
void write_koyomi_csv(const koyomi_record& koyomi, const koyomi_context& context,
                      std::ostream& out);
// {"metadata", "holidays": [{"date", "name", "kind"}], "solar_terms":
// [{"name", "longitude", "time"}], "seasonal_days": [{"name", "date",
// "time"?}], "phases": [{"name", "quarter", "time"}], "tokyo_sun": [{"date",
// "sunrise", "sunset"}], and with the moon's part "eclipses": [as `tovalin-cli
// eclipses --format json` writes them], "full_moons": {"nearest",
// "farthest": {"time", "distance_km"}}}: times ISO 8601 with +09:00, to the
// second.
void write_koyomi_json(const koyomi_record& koyomi, const koyomi_context& context,
                       std::ostream& out);
// All-day events of the holidays and the solar terms, with stable UIDs
// ("holiday-YYYYMMDD@tovalin-koyomi", "term-LLL-YYYYMMDD@tovalin-koyomi"), so that a
// calendar subscribed to it updates rather than duplicates; with the moon's
// part, one event per eclipse (documents/eclipse_ics.h).
void write_koyomi_ics(const koyomi_record& koyomi, const koyomi_context& context,
                      std::ostream& out);
// A page that prints on A4: the sections of the text, holidays in red.
void write_koyomi_html(const koyomi_record& koyomi, const koyomi_context& context,
                       std::ostream& out);

}  // namespace tovalin::documents
