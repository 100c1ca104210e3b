// The holidays and the solar terms as all-day events of an iCalendar file.

#include "documents/calendar_events.h"
#include "documents/eclipse_ics.h"
#include "documents/figure_text.h"
#include "documents/ical_text.h"
#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

// UIDs "eclipse-<kind>-<UTC date>-koyomi" (or "-koyomi-<site hash>" with a
// site), as stable as the calendar's.
void write_moon_events(const koyomi_moon& moon, language lang, std::ostream& out) {
  // Stays empty when the summary has no site, and the events are then made without a place.
  std::optional<eclipse_place> place;
  std::string key = "koyomi";
  if (moon.site) {
    const almanac::site s{moon.site->name, moon.site->latitude, moon.site->longitude};
    place = eclipse_place{site_title(s, lang), s.latitude, s.longitude};
    // The hash takes the site's own name, not the title made for lang, so a change of language
    // keeps the UIDs. Line breaks part the three fields, and six fixed decimals give equal
    // coordinates equal text. Changing this format changes the UIDs, and calendar programs would
    // add copies instead of updating.
    key += "-" + uid_hash(s.name + "\n" + dot_decimals(s.latitude, 6) + "\n" +
                          dot_decimals(s.longitude, 6));
  }
  for (const eclipse_entry& e : moon.eclipses)
    out << eclipse_event(e, eclipse_uid(e, key), place, almanac::default_zone_name, lang);
}

}  // namespace

// The events must stand between the BEGIN and END lines, with the calendar's properties before
// them. The title is escaped because commas, semicolons and backslashes have a meaning in
// iCalendar text. The moon's events are added only if that part was computed.
void write_koyomi_ics(const koyomi_record& koyomi, const koyomi_context& context,
                      std::ostream& out) {
  const calendar::koyomi_year& year = koyomi.calendar;
  const language lang = context.lang;
  const bool ja = lang == language::ja;
  out << ical_line("BEGIN:VCALENDAR") << ical_line("VERSION:2.0")
      << ical_line("PRODID:-//Tovalin//Koyomi//" + std::string(ja ? "JA" : "EN"))
      << ical_line("CALSCALE:GREGORIAN")
      << ical_line("X-WR-CALNAME:" + ical_escape(koyomi_title(year, lang)))
      << ical_line("X-WR-TIMEZONE:Asia/Tokyo");
  for (const calendar::holiday& h : year.holidays) out << holiday_event(h, lang);
  for (const calendar::solar_term& t : year.solar_terms) out << term_event(t, lang);
  if (koyomi.moon) write_moon_events(*koyomi.moon, lang, out);
  out << ical_line("END:VCALENDAR");
}

}  // namespace tovalin::documents
