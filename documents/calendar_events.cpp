/*
 * Turns a holiday or a solar term into the text of one all-day VEVENT. The two event functions
 * pick the UID, day, summary, description and category, and all_day_event writes them in a fixed
 * order, one ical_line per property. Nothing is kept between calls, so equal input gives equal
 * text.
 */
#include "documents/calendar_events.h"

#include "documents/ical_text.h"
#include "documents/koyomi_sections.h"

namespace tovalin::documents {

namespace {

// One all-day event. DTSTAMP, which RFC 5545 requires, is the day itself:
// the same year always gives the same bytes.
std::string all_day_event(const std::string& uid, calendar::sys_days date,
                          const std::string& summary, const std::string& description,
                          const char* category) {
  std::string out = ical_line("BEGIN:VEVENT");
  out += ical_line("UID:" + uid + "@tovalin-koyomi");
  out += ical_line("DTSTAMP:" + compact_day(date) + "T000000Z");
  out += ical_line("DTSTART;VALUE=DATE:" + compact_day(date));
  // DTEND is exclusive in iCalendar, so a one-day event ends on the following day: 1 January 2027
  // gives 20270101 above and 20270102 here.
  out += ical_line("DTEND;VALUE=DATE:" + compact_day(date + std::chrono::days{1}));
  out += ical_line("SUMMARY:" + ical_escape(summary));
  // holiday_event passes an empty description, and the property is then left out instead of being
  // written blank.
  if (!description.empty()) out += ical_line("DESCRIPTION:" + ical_escape(description));
  out += ical_line(std::string("CATEGORIES:") + ical_escape(category));
  out += ical_line("TRANSP:TRANSPARENT");
  out += ical_line("END:VEVENT");
  return out;
}

}  // namespace

std::string holiday_uid(const calendar::holiday& h) {
  return "holiday-" + compact_day(h.date);
}

// The date is taken in JST because the instant can fall on the day before in UTC: 20:00 UTC on 20
// March belongs to 21 March.
std::string term_uid(const calendar::solar_term& t) {
  return "term-" + std::to_string(t.longitude) + "-" + compact_day(calendar::jst_date(t.at));
}

std::string holiday_event(const calendar::holiday& h, language lang) {
  const bool ja = lang == language::ja;
  return all_day_event(holiday_uid(h), h.date, name_in(h.name, lang), "",
                       ja ? "祝日・休日" : "Holiday");
}

std::string term_event(const calendar::solar_term& t, language lang) {
  const bool ja = lang == language::ja;
  const std::string description = std::string(ja ? "太陽黄経 " : "Sun's longitude ") +
                                  std::to_string(t.longitude) + "°  " + iso_jst(t.at);
  return all_day_event(term_uid(t), calendar::jst_date(t.at),
                       name_in(calendar::solar_term_at(t.longitude).name, lang), description,
                       ja ? "二十四節気" : "Solar term");
}

}  // namespace tovalin::documents
