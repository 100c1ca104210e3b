/*
 * Writes eclipses as iCalendar events. write_eclipses_ics works out the place and the site key
 * once from the request, then makes a UID and an event for each eclipse in list order.
 * eclipse_event picks the start and end times, and description builds the text body with plain
 * newlines, which eclipse_event escapes as a whole. Nothing here reads the clock or keeps state
 * between calls.
 */
#include "documents/eclipse_ics.h"

#include "documents/figure_text.h"
#include "documents/ical_text.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

// The geocentric start and end of a lunar eclipse, as outline_of picks the
// local ones.
std::pair<const eclipse_moment*, const eclipse_moment*> global_span(const eclipse_entry& e) {
  // Gives null when the entry lacks the contact; eclipse_event then starts at greatest eclipse or
  // leaves out DTEND.
  const auto named = [&](const char* name) -> const eclipse_moment* {
    for (const eclipse_moment& m : e.contacts)
      if (m.name == name) return &m;
    return nullptr;
  };
  // A penumbral eclipse never reaches the umbra, so it has no U contacts. The other types run from
  // U1 to U4, without the penumbral stretch on either side.
  if (e.type == "penumbral") return {named("P1"), named("P4")};
  return {named("U1"), named("U4")};
}

std::string description(const eclipse_entry& e, const std::optional<eclipse_place>& place,
                        const std::string& zone_name, language lang) {
  const bool ja = lang == language::ja;
  std::string text =
      eclipse_title(e, lang) + "  " + pick(lang, "食の最大 ", "greatest ") +
      eclipse_when(e.greatest, lang) + " (" + zone_name + ")\n" +
      pick(lang, "食分 ", "magnitude ") +
      dot_decimals(ja && e.solar ? e.diameter_fraction.value_or(e.magnitude) : e.magnitude, 4) +
      "\n";
  if (e.central_duration_s)
    text += ja ? "中心線の継続時間 " + duration_ja(*e.central_duration_s) + "\n"
               : "central duration " + duration_en(*e.central_duration_s) + "\n";
  if (place) text += place->title + "\n";
  // Everything after this block reads e.local, so an entry without local figures ends here, with
  // its global contacts and no altitudes.
  if (!e.local) {
    if (place) text += pick(lang, "この地点では起こらない\n", "none at the site\n");
    for (const eclipse_moment& m : e.contacts)
      text += moment_name(e, m, lang) + " " + moment_time(m.at, e.greatest, lang) + "\n";
    return text;
  }
  for (const eclipse_moment& m : e.local->moments)
    text += moment_name(e, m, lang) + " " + moment_time(m.at, e.greatest, lang) +
            pick(lang, " 高度 ", " altitude ") + dot_decimals(m.altitude, 1) + "°\n";
  const almanac::eclipse_outline o = almanac::outline_of(e);
  const local_eclipse& l = *e.local;
  text += std::string(o.visible
                          ? pick(lang, "見える", "visible")
                          : pick(lang, "見えない（地平線下）", "not visible (below the horizon)")) +
          pick(lang, "  食分 ", "  magnitude ") +
          dot_decimals(ja && l.diameter_fraction ? *l.diameter_fraction : o.magnitude, 3);
  if (l.obscuration)
    text += pick(lang, "  面積比 ", "  obscuration ") + dot_decimals(*l.obscuration, 3);
  if (l.duration_s)
    text += ja ? std::string(l.magnitude >= 1 ? "  皆既食の継続時間 " : "  金環食の継続時間 ") +
                     duration_ja(*l.duration_s)
               : std::string(l.magnitude >= 1 ? "  totality " : "  annularity ") +
                     duration_en(*l.duration_s);
  return text;
}

}  // namespace

std::string eclipse_uid(const eclipse_entry& e, const std::string& site_key) {
  // The first eight characters of the UTC stamp are its date. Greatest eclipse at 08:52:46 on
  // 2012-05-21, nine hours ahead of UTC, is 23:52:46 the day before, so the UID without a site is
  // "eclipse-solar-20120520-global". The date stays the same whatever zone is asked for.
  return std::string("eclipse-") + (e.solar ? "solar-" : "lunar-") +
         ical_utc(e.greatest).substr(0, 8) + "-" + site_key;
}

std::string eclipse_event(const eclipse_entry& e, const std::string& uid,
                          const std::optional<eclipse_place>& place, const std::string& zone_name,
                          language lang) {
  const almanac::eclipse_outline o = almanac::outline_of(e);
  const eclipse_moment* start = nullptr;
  const eclipse_moment* end = nullptr;
  if (o.visible) {
    start = o.start;
    end = o.end;
  } else if (!e.solar) {
    std::tie(start, end) = global_span(e);
  }
  // DTSTAMP reuses this instant rather than the time of writing, so a repeated run does not change
  // the event.
  const std::string dtstart = ical_utc(start ? start->at : e.greatest);
  std::string summary = eclipse_title(e, lang);
  if (place) summary += " — " + place->title;
  std::string out = ical_line("BEGIN:VEVENT");
  out += ical_line("UID:" + uid + "@tovalin");
  out += ical_line("DTSTAMP:" + dtstart);
  out += ical_line("DTSTART:" + dtstart);
  // A timed event without DTEND ends at the moment it starts, which suits a solar eclipse given
  // only by its greatest instant.
  if (end) out += ical_line("DTEND:" + ical_utc(end->at));
  out += ical_line("SUMMARY:" + ical_escape(summary));
  out += ical_line("DESCRIPTION:" + ical_escape(description(e, place, zone_name, lang)));
  if (place) {
    out += ical_line("LOCATION:" + ical_escape(place->title));
    // The semicolon separates the two values of GEO, so this line must not go through ical_escape.
    out += ical_line("GEO:" + round_trip_text(place->latitude) + ";" +
                     round_trip_text(place->longitude));
  }
  out += ical_line(std::string("CATEGORIES:") + pick(lang, "日食・月食", "Eclipse"));
  // Keeps the eclipse from marking the reader's time as busy.
  out += ical_line("TRANSP:TRANSPARENT");
  out += ical_line("END:VEVENT");
  return out;
}

void write_eclipses_ics(const eclipse_document& doc, language lang, std::ostream& out) {
  const eclipse_request& r = doc.request;
  std::optional<eclipse_place> place;
  std::string site_key = "global";
  if (r.site) {
    const almanac::site s{r.site->name, r.site->latitude, r.site->longitude};
    place = eclipse_place{site_title(s, lang), s.latitude, s.longitude};
    // Hashes the site's own name rather than the title, which is made for a language, so Japanese
    // and English files share UIDs. The newlines keep neighbouring fields from running together.
    // Changing the name, a coordinate or the zone changes the key, and calendars then see new
    // events.
    site_key = uid_hash(s.name + "\n" + round_trip_text(s.latitude) + "\n" +
                        round_trip_text(s.longitude) + "\n" + r.zone.name());
  }
  out << ical_line("BEGIN:VCALENDAR") << ical_line("VERSION:2.0")
      << ical_line(std::string("PRODID:-//Tovalin//Tovalin eclipses//") + pick(lang, "JA", "EN"))
      << ical_line("CALSCALE:GREGORIAN") << ical_line("METHOD:PUBLISH")
      << ical_line("X-WR-CALNAME:" +
                   ical_escape(pick(lang, "Tovalin 日食・月食", "Tovalin eclipses") +
                               (place ? " — " + place->title : std::string())));
  for (const eclipse_entry& e : doc.eclipses)
    out << eclipse_event(e, eclipse_uid(e, site_key), place, r.zone.name(), lang);
  out << ical_line("END:VCALENDAR");
}

}  // namespace tovalin::documents
