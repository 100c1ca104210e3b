/*
 * Writes documents as one iCalendar file. The writer's head settles which kinds of event are
 * wanted and opens the calendar, each part walks a document's days and turns the wanted quantities
 * into events, and the foot closes it; head must run first because part reads the kinds it
 * settled. Timed events are gathered in a calendar_event and written by event_text, while
 * holidays, solar terms and eclipses are formatted by helpers of their own. The writer remembers
 * the all-day events it has written, so several sites in one calendar do not repeat them.
 */
#include "documents/ics.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

#include "documents/calendar_events.h"
#include "documents/conventions.h"
#include "documents/eclipse_ics.h"
#include "documents/figure_text.h"
#include "documents/ical_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

constexpr quantity default_events[] = {quantity::phase};

// What a calendar calls the principal phases.
constexpr bilingual phase_summaries[] = {
    {"朔 (新月)", "New moon"},
    {"上弦 (上弦の月)", "First quarter"},
    {"望 (満月)", "Full moon"},
    {"下弦 (下弦の月)", "Last quarter"},
};

constexpr bilingual calendar_name = {"Tovalin 暦", "Tovalin almanac"};
constexpr bilingual bearing_word = {"方位", "Bearing"};
constexpr bilingual altitude_word = {"高度", "Altitude"};
constexpr bilingual distance_word = {"距離", "Distance"};

// An event of the calendar, before it is written.
struct calendar_event {
  std::string key;      // the kind, in UIDs: "sunrise", "full_moon"
  std::string summary;  // before the site's name
  almanac::zoned_instant at;
  std::string detail;      // a line on the position, or empty
  // Points at text owned elsewhere, so the text must outlive the event; here it comes from the
  // quantity table.
  const char* definition;  // the quantity's, in the document's language
};

std::string site_hash(const document& doc) {
  // Name, coordinates and zone identify the site, with line breaks between them so that
  // neighbouring fields cannot run together. Dates, columns and language are left out, so a
  // calendar exported again with other choices keeps its UIDs. Renaming the site or moving it by
  // the last digit changes them all.
  const std::string identity = doc.where.name + "\n" + round_trip_text(doc.where.latitude) + "\n" +
                               round_trip_text(doc.where.longitude) + "\n" + doc.zone.name();
  return uid_hash(identity);
}

std::string compact_date(civil_date d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
  return text;
}

std::optional<calendar_event> phase_event_of(const almanac::day_record& r, language lang,
                                             bool new_only) {
  if (!r.phase || (new_only && r.phase->phase != almanac::principal_phase::new_moon))
    return std::nullopt;
  // The enumerator's value is the index into phase_summaries, so that table has to keep the order
  // of the enum: new moon, first quarter, full moon, last quarter.
  const almanac::principal_phase p = r.phase->phase;
  return calendar_event{phase_key(p),
                        phase_summaries[static_cast<std::size_t>(p)](lang),
                        r.phase->at,
                        {},
                        quantity_info(quantity::phase).definition(lang)};
}

std::optional<calendar_event> timed_event_of(const quantity_row& row, const almanac::day_record& r,
                                             language lang) {
  const std::optional<almanac::found_event>& e = r[row.event];
  if (!e) return std::nullopt;
  std::string detail;
  // Events with a bearing get the azimuth and compass point, transits get the altitude, and the
  // rest, such as twilights, keep an empty detail that event_text leaves out.
  if (day_event_info(row.event).has_bearing) {
    detail = std::string(bearing_word(lang)) + " " + dot_decimals(e->azimuth, 1) + "° " +
             compass_point(e->azimuth, lang);
  } else if (row.event == day_event::solar_transit || row.event == day_event::moon_transit) {
    detail = std::string(altitude_word(lang)) + " " + dot_decimals(e->altitude, 1) + "°";
  }
  return calendar_event{row.name, row.heading(lang), e->at, detail, row.definition(lang)};
}

std::optional<calendar_event> apsis_event_of(const quantity_row& row, const almanac::day_record& r,
                                             language lang) {
  // Whatever is not perigee is read as apogee, so this must be called for those two columns alone;
  // event_of sees to it by the kind.
  const std::optional<almanac::apsis_event>& a = row.id == quantity::perigee ? r.perigee : r.apogee;
  if (!a) return std::nullopt;
  return calendar_event{
      row.name, row.heading(lang), a->at,
      std::string(distance_word(lang)) + " " + dot_decimals(a->distance_km, 0) + " km",
      row.definition(lang)};
}

std::optional<calendar_event> event_of(quantity q, const almanac::day_record& r, language lang) {
  const quantity_row& row = quantity_info(q);
  switch (row.kind) {
    case quantity_kind::apsis:
      return apsis_event_of(row, r, lang);
    case quantity_kind::event_time:
      return timed_event_of(row, r, lang);
    case quantity_kind::phase:
      return phase_event_of(r, lang, false);
    case quantity_kind::new_moon:
      return phase_event_of(r, lang, true);
    // Holidays, solar terms and eclipses do not come this way: document_events deals with them
    // before it calls event_of. Columns that are no event at all, such as the day length, end here
    // and write nothing.
    default:
      return std::nullopt;
  }
}

std::string alarm_text(const std::string& summary, int minutes) {
  std::string out = ical_line("BEGIN:VALARM");
  out += ical_line("ACTION:DISPLAY");
  // A negative duration counts back from the event's start: 10 minutes gives "TRIGGER:-PT10M".
  out += ical_line("TRIGGER:-PT" + std::to_string(minutes) + "M");
  out += ical_line("DESCRIPTION:" + ical_escape(summary));
  out += ical_line("END:VALARM");
  return out;
}

std::string event_text(const calendar_event& e, const document& doc, const std::string& hash,
                       civil_date date, std::optional<int> alarm_minutes) {
  const language lang = doc.lang;
  // The event's own instant serves as both DTSTAMP and DTSTART, and the clock is not read, so the
  // same almanac gives the same bytes whenever it is written. There is no DTEND: the event is a
  // moment without length.
  const std::string stamp = ical_utc(e.at);
  const std::string coordinates =
      rounded_coordinates_text(doc.where.latitude, doc.where.longitude, lang);
  const std::string site_name = site_title(doc.where, lang);
  // Built with real line breaks; ical_escape turns them into \n when the property is written, so
  // nothing may be escaped before that.
  std::string description =
      e.summary + "  " + almanac::iso_8601(e.at) + " (" + doc.zone.name() + ")\n" +
      (doc.where.name.empty() ? coordinates : site_name + "  " + coordinates) + "\n";
  if (!e.detail.empty()) description += e.detail + "\n";
  description += e.definition;
  std::string out = ical_line("BEGIN:VEVENT");
  // The date is that of the almanac's day at the site, not the UTC date in DTSTART, which can be
  // the day before. Sunrise on 1 January 2026 gives "sunrise-20260101-", the 16 digits of the hash
  // and "@tovalin".
  out += ical_line("UID:" + e.key + "-" + compact_date(date) + "-" + hash + "@tovalin");
  out += ical_line("DTSTAMP:" + stamp);
  out += ical_line("DTSTART:" + stamp);
  out += ical_line("SUMMARY:" + ical_escape(e.summary + " — " + site_name));
  out += ical_line("DESCRIPTION:" + ical_escape(description));
  out += ical_line("LOCATION:" + ical_escape(site_name));
  // Not escaped, because this semicolon separates the two numbers and a backslash before it would
  // spoil the value.
  out += ical_line("GEO:" + round_trip_text(doc.where.latitude) + ";" +
                   round_trip_text(doc.where.longitude));
  // The event does not mark its hour as busy in the user's calendar.
  out += ical_line("TRANSP:TRANSPARENT");
  if (alarm_minutes) out += alarm_text(e.summary + " — " + site_name, *alarm_minutes);
  out += ical_line("END:VEVENT");
  return out;
}

// The day's holiday or solar term as an all-day event, unless an earlier
// document of the calendar wrote it (they are the same at every site).
std::string all_day_event_of(quantity q, const almanac::day_record& r, language lang,
                             std::set<std::string>& written) {
  if (!r.calendar) return "";
  const calendar::calendar_day& c = r.calendar->jst;
  const quantity_kind kind = quantity_info(q).kind;
  // The order of the tests matters: insert both asks whether the UID is new and records it, so it
  // may run just when there is a holiday of the wanted kind to write. The solar term below works
  // the same way.
  if (kind == quantity_kind::holiday && c.holiday_of_day &&
      written.insert(documents::holiday_uid(*c.holiday_of_day)).second) {
    return documents::holiday_event(*c.holiday_of_day, lang);
  }
  if (kind == quantity_kind::solar_term && c.term &&
      written.insert(documents::term_uid(*c.term)).second) {
    return documents::term_event(*c.term, lang);
  }
  return "";
}

std::string eclipse_event_of(const almanac::eclipse_entry& e, const document& doc,
                             const std::string& hash) {
  const documents::eclipse_place place{site_title(doc.where, doc.lang), doc.where.latitude,
                                       doc.where.longitude};
  return documents::eclipse_event(e, documents::eclipse_uid(e, hash), place, doc.zone.name(),
                                  doc.lang);
}

std::string document_events(const document& doc, std::span<const quantity> events,
                            std::set<std::string>& all_day_written,
                            std::optional<int> alarm_minutes) {
  const std::string hash = site_hash(doc);
  std::string out;
  for (const almanac::day_record& r : doc.days) {
    // Starts afresh each day, unlike all_day_written, which lasts for the whole calendar. With
    // both columns asked for, a new moon has the same key twice and the first column's event is
    // kept; the two would otherwise share a UID.
    std::set<std::string> written;  // "phase" and "new_moon" both give new moons
    for (const quantity q : events) {
      // Must come before event_of, which knows nothing of these columns. The alarm setting is not
      // passed on here or for eclipses, so alarms go with the timed events alone.
      if (is_calendar_column(q)) {
        out += all_day_event_of(q, r, doc.lang, all_day_written);
        continue;
      }
      if (quantity_info(q).kind == quantity_kind::eclipse) {
        if (r.eclipse) out += eclipse_event_of(*r.eclipse, doc, hash);
        continue;
      }
      const std::optional<calendar_event> e = event_of(q, r, doc.lang);
      if (!e || !written.insert(e->key).second) continue;
      out += event_text(*e, doc, hash, r.day.date, alarm_minutes);
    }
  }
  return out;
}

// The calendar's head, each document's events, its end. Holidays and
// solar terms are written once for every site.
class ics_writer final : public almanac_parts {
 public:
  // events: the kinds of event; none given, the first head's columns, and
  // no document gives no calendar at all.
  ics_writer(std::optional<std::vector<quantity>> events, std::optional<int> alarm_minutes)
      : events_(std::move(events)), alarm_minutes_(alarm_minutes) {}

  void head(std::span<const document> heads, std::ostream& out) override {
    // Kinds that were given are kept even when the list is empty; only an absent list is filled
    // from the first document's columns, and it then holds for the later documents too.
    if (!events_) {
      // Leaves written_ false, so that foot does not close a calendar that was never opened.
      if (heads.empty()) return;
      events_ = heads.front().columns;
    }
    written_ = true;
    const language lang = heads.empty() ? language::ja : heads.front().lang;
    std::string name = calendar_name(lang);
    // A lone site is named in the calendar's title; with several, each event's summary carries the
    // site's name.
    if (heads.size() == 1) name += " — " + site_title(heads.front().where, lang);
    out << ical_line("BEGIN:VCALENDAR") << ical_line("VERSION:2.0")
        << ical_line(lang == language::ja ? "PRODID:-//Tovalin//Tovalin almanac//JA"
                                          : "PRODID:-//Tovalin//Tovalin almanac//EN")
        << ical_line("CALSCALE:GREGORIAN") << ical_line("METHOD:PUBLISH")
        << ical_line("X-WR-CALNAME:" + ical_escape(name));
  }

  void part(const document& doc, std::ostream& out) override {
    // Dereferences events_, which is empty until head has run when the writer was made without a
    // list.
    out << document_events(doc, *events_, all_day_written_, alarm_minutes_);
  }

  void foot(std::ostream& out) override {
    if (written_) out << ical_line("END:VCALENDAR");
  }

 private:
  std::optional<std::vector<quantity>> events_;
  std::optional<int> alarm_minutes_;
  bool written_ = false;
  // UIDs of the holidays and solar terms written so far. It lives in the writer because the
  // repeats come from later documents, in later calls of part.
  std::set<std::string> all_day_written_;
};

}  // namespace

bool is_calendar_event(quantity q) {
  // The kinds here are those document_events can write: the ones event_of handles, plus holidays,
  // solar terms and eclipses. A kind added there has to be added here as well.
  const quantity_kind kind = quantity_info(q).kind;
  return kind == quantity_kind::event_time || kind == quantity_kind::phase ||
         kind == quantity_kind::new_moon || kind == quantity_kind::holiday ||
         kind == quantity_kind::solar_term || kind == quantity_kind::apsis ||
         kind == quantity_kind::eclipse;
}

std::span<const quantity> default_calendar_events() {
  return default_events;
}

std::string render_ics(std::span<const document> docs, std::span<const quantity> events,
                       std::optional<int> alarm_minutes) {
  // Passes a list in every case, so an empty span means a calendar without events, not the
  // documents' own columns, and no documents still give a valid opening and end.
  ics_writer writer(std::vector<quantity>(events.begin(), events.end()), alarm_minutes);
  std::ostringstream out;
  write_in_parts(writer, docs, out);
  return std::move(out).str();
}

std::unique_ptr<almanac_parts> ics_parts(const render_context& context) {
  // No list is given, so the columns of the first document decide the events.
  return std::make_unique<ics_writer>(std::nullopt, context.alarm_minutes);
}

}  // namespace tovalin::documents
