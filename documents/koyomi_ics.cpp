// The holidays and the solar terms as all-day events of an iCalendar file.

#include "documents/calendar_events.h"
#include "documents/ical_text.h"
#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"

namespace tovalin::documents {

void write_koyomi_ics(const calendar::koyomi_year& year, const koyomi_context& context,
                      std::ostream& out) {
  using almanac::ical_escape;
  using almanac::ical_line;
  const almanac::language lang = context.lang;
  const bool ja = lang == almanac::language::ja;
  out << ical_line("BEGIN:VCALENDAR") << ical_line("VERSION:2.0")
      << ical_line("PRODID:-//Tovalin//Koyomi//" + std::string(ja ? "JA" : "EN"))
      << ical_line("CALSCALE:GREGORIAN")
      << ical_line("X-WR-CALNAME:" + ical_escape(koyomi_title(year, lang)))
      << ical_line("X-WR-TIMEZONE:Asia/Tokyo");
  for (const calendar::holiday& h : year.holidays) out << holiday_event(h, lang);
  for (const calendar::solar_term& t : year.solar_terms) out << term_event(t, lang);
  out << ical_line("END:VCALENDAR");
}

}  // namespace tovalin::documents
