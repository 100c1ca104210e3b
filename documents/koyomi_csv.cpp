// The summary as one CSV table.

#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"
#include "text/number_text.h"
#include "text/quoting.h"

namespace tovalin::documents {

namespace {

// Puts one record in the five columns of the header. Only name and detail go through csv_field;
// section, date and time are written as they come, so a caller must pass text there that holds no
// comma, quote or line break. An empty time still leaves its field between two commas, which keeps
// the columns aligned.
void row(std::ostream& out, const char* section, calendar::sys_days date, const std::string& time,
         const std::string& name, const std::string& detail) {
  out << section << ',' << iso_day(date) << ',' << time << ',' << csv_field(name) << ','
      << csv_field(detail) << "\r\n";
}

// Takes its date and its time from one zoned instant, so the two columns cannot disagree about the
// day. The local lambda stands in for row, which wants a sys_days and a time already made into
// text.
void moon_rows(std::ostream& out, const koyomi_moon& moon, language lang) {
  const auto write = [&](const almanac::zoned_instant& at, const std::string& name,
                         const std::string& detail, const char* section) {
    out << section << ',' << almanac::iso_date(almanac::local_date(at)) << ','
        << almanac::iso_8601(at) << ',' << csv_field(name) << ',' << csv_field(detail) << "\r\n";
  };
  // A solar eclipse gives its greatest moment first, then its contacts, then the site's moments,
  // so the rows of one eclipse are not in order of time. A lunar eclipse gets no "greatest" row
  // from this branch.
  for (const eclipse_entry& e : moon.eclipses) {
    const std::string title = eclipse_title(e, lang);
    if (e.solar) write(e.greatest, title, "greatest", "eclipse");
    for (const eclipse_moment& m : e.contacts) write(m.at, title, m.name, "eclipse");
    if (!e.local) continue;
    // The prefix tells the site's moments from the whole Earth's, since both carry the same
    // section and title.
    for (const eclipse_moment& m : e.local->moments)
      write(m.at, title, "local " + m.name, "eclipse");
  }
  const bilingual nearest = {"最も近い満月", "Nearest full moon"};
  const bilingual farthest = {"最も遠い満月", "Farthest full moon"};
  // For a full moon the detail column holds the distance in km, without decimals.
  write(moon.nearest_full_moon.at, nearest(lang),
        dot_decimals(moon.nearest_full_moon.distance_km, 0), "full_moon");
  write(moon.farthest_full_moon.at, farthest(lang),
        dot_decimals(moon.farthest_full_moon.distance_km, 0), "full_moon");
}

}  // namespace

// The header and the section keys stay English in both languages, so a program can rely on them;
// lang changes the names. What detail means depends on the section: a kind, a longitude, a
// quarter, a distance or the name of a moment.
void write_koyomi_csv(const koyomi_record& koyomi, const koyomi_context& context,
                      std::ostream& out) {
  const calendar::koyomi_year& year = koyomi.calendar;
  const language lang = context.lang;
  out << "section,date,time,name,detail\r\n";
  for (const calendar::holiday& h : year.holidays) {
    row(out, "holiday", h.date, "", name_in(h.name, lang), calendar::holiday_kind_key(h.kind));
  }
  for (const calendar::solar_term& t : year.solar_terms) {
    row(out, "solar_term", calendar::jst_date(t.at), iso_jst(t.at),
        name_in(calendar::solar_term_at(t.longitude).name, lang), std::to_string(t.longitude));
  }
  // Time and longitude are optional one by one; whichever is missing becomes an empty field.
  for (const calendar::seasonal_day& d : year.seasonal_days) {
    row(out, "seasonal_day", d.date, d.at ? iso_jst(*d.at) : "",
        name_in(calendar::seasonal_name(d.kind), lang),
        d.longitude ? std::to_string(*d.longitude) : "");
  }
  for (const calendar::lunar_phase& p : year.phases) {
    row(out, "phase", calendar::jst_date(p.at), iso_jst(p.at),
        name_in(calendar::phase_name(p.quarter), lang), std::to_string(p.quarter));
  }
  const bilingual sunrise = {"日の出", "Sunrise"};
  const bilingual sunset = {"日の入り", "Sunset"};
  // Two rows a day, also when a time is missing: the row then stands with an empty time.
  for (const calendar::tokyo_sun_day& d : year.tokyo_sun) {
    row(out, "tokyo_sun", d.date, d.sunrise ? iso_jst(*d.sunrise) : "", sunrise(lang), "sunrise");
    row(out, "tokyo_sun", d.date, d.sunset ? iso_jst(*d.sunset) : "", sunset(lang), "sunset");
  }
  if (koyomi.moon) moon_rows(out, *koyomi.moon, lang);
}

}  // namespace tovalin::documents
