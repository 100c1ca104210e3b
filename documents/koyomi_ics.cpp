// The holidays and the solar terms as all-day events of an iCalendar file.

#include "documents/ical_text.h"
#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"

namespace tovalin::documents {

namespace {

using almanac::ical_escape;
using almanac::ical_line;

// One all-day event. DTSTAMP, which RFC 5545 requires, is the day itself:
// the same year always gives the same bytes.
std::string all_day_event(const std::string& uid, calendar::sys_days date,
                          const std::string& summary, const std::string& description,
                          const char* category) {
  std::string out = ical_line("BEGIN:VEVENT");
  out += ical_line("UID:" + uid + "@tovalin-koyomi");
  out += ical_line("DTSTAMP:" + compact_day(date) + "T000000Z");
  out += ical_line("DTSTART;VALUE=DATE:" + compact_day(date));
  out += ical_line("DTEND;VALUE=DATE:" + compact_day(date + std::chrono::days{1}));
  out += ical_line("SUMMARY:" + ical_escape(summary));
  if (!description.empty()) out += ical_line("DESCRIPTION:" + ical_escape(description));
  out += ical_line(std::string("CATEGORIES:") + ical_escape(category));
  out += ical_line("TRANSP:TRANSPARENT");
  out += ical_line("END:VEVENT");
  return out;
}

}  // namespace

void write_koyomi_ics(const calendar::koyomi_year& year, const koyomi_context& context,
                      std::ostream& out) {
  const almanac::language lang = context.lang;
  const bool ja = lang == almanac::language::ja;
  out << ical_line("BEGIN:VCALENDAR") << ical_line("VERSION:2.0")
      << ical_line("PRODID:-//Tovalin//Koyomi//" + std::string(ja ? "JA" : "EN"))
      << ical_line("CALSCALE:GREGORIAN")
      << ical_line("X-WR-CALNAME:" + ical_escape(koyomi_title(year, lang)))
      << ical_line("X-WR-TIMEZONE:Asia/Tokyo");
  for (const calendar::holiday& h : year.holidays) {
    out << all_day_event("holiday-" + compact_day(h.date), h.date, name_in(h.name, lang), "",
                         ja ? "祝日・休日" : "Holiday");
  }
  for (const calendar::solar_term& t : year.solar_terms) {
    const calendar::sys_days date = calendar::jst_date(t.at);
    const std::string description = std::string(ja ? "太陽黄経 " : "Sun's longitude ") +
                                    std::to_string(t.longitude) + "°  " + iso_jst(t.at);
    out << all_day_event("term-" + std::to_string(t.longitude) + "-" + compact_day(date), date,
                         name_in(calendar::solar_term_at(t.longitude).name, lang), description,
                         ja ? "二十四節気" : "Solar term");
  }
  out << ical_line("END:VCALENDAR");
}

}  // namespace tovalin::documents
