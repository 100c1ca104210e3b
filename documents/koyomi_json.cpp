// The summary as JSON.

#include "calendar/stem_branch.h"
#include "documents/eclipse_writers.h"
#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"
#include "text/number_text.h"
#include "text/quoting.h"

namespace tovalin::documents {

namespace {

using tovalin::json_string;

// Writes "key": [items], each item by `item`, comma-separated.
template <class Range, class Item>
void array(std::ostream& out, const char* key, const Range& range, Item&& item) {
  // The comma comes first, so a member must already stand in the open object; metadata provides
  // it.
  out << ",\n  " << json_string(key) << ": [";
  // The separator starts without a comma and gains one after the first item, so no comma trails.
  // An empty range writes just the brackets, which is still valid JSON.
  const char* separator = "\n    ";
  for (const auto& element : range) {
    out << separator << "{";
    item(element);
    out << "}";
    separator = ",\n    ";
  }
  out << "\n  ]";
}

// A missing time becomes a bare null, not an empty string, so a reader can tell it from text.
std::string time_or_null(const std::optional<calendar::instant>& t) {
  return t ? json_string(iso_jst(*t)) : "null";
}

// Opens the root object and leaves it open: the last line here closes the notes and the metadata,
// not the root. It must run first, and write_koyomi_json writes the final brace.
void metadata(std::ostream& out, const koyomi_record& koyomi, const koyomi_context& context) {
  const calendar::koyomi_year& year = koyomi.calendar;
  out << "{\n  \"metadata\": {\"generator\": " << json_string(context.generator)
      << ", \"year\": " << year.year
      << ", \"stem_branch\": " << json_string(calendar::stem_branch_name(year.stem_branch))
      << ", \"language\": " << json_string(context.lang == language::ja ? "ja" : "en")
      << ", \"time_zone\": \"Asia/Tokyo\", \"utc_offset\": \"+09:00\""
      << ", \"tokyo\": {\"latitude\": " << round_trip_text(calendar::tokyo_latitude)
      << ", \"longitude\": " << round_trip_text(calendar::tokyo_longitude) << "}"
      << ", \"notes\": [";
  const char* separator = "";
  for (const std::string& note : koyomi_all_notes(koyomi, context.lang)) {
    out << separator << json_string(note);
    separator = ", ";
  }
  out << "]}";
}

// The time is a quoted string, the distance a bare number in km without decimals.
std::string full_moon_json(const almanac::apsis_event& a) {
  return "{\"time\": " + json_string(almanac::iso_8601(a.at)) +
         ", \"distance_km\": " + dot_decimals(a.distance_km, 0) + "}";
}

// Writes its own list instead of calling array, which would put a second pair of braces around the
// object that eclipse_json returns. The flag passed along says whether the summary has a site, and
// is the same for each eclipse.
void moon_json(std::ostream& out, const koyomi_moon& moon) {
  out << ",\n  \"eclipses\": [";
  const char* separator = "\n    ";
  for (const eclipse_entry& e : moon.eclipses) {
    out << separator << eclipse_json(e, moon.site.has_value());
    separator = ",\n    ";
  }
  out << "\n  ],\n  \"full_moons\": {\"nearest\": " << full_moon_json(moon.nearest_full_moon)
      << ", \"farthest\": " << full_moon_json(moon.farthest_full_moon) << "}";
}

}  // namespace

// The callbacks given to array write only the members of an object; array supplies the braces and
// commas around them. Apart from metadata the order of the calls is free, as the other members
// bring their own leading comma.
void write_koyomi_json(const koyomi_record& koyomi, const koyomi_context& context,
                       std::ostream& out) {
  const calendar::koyomi_year& year = koyomi.calendar;
  const language lang = context.lang;
  metadata(out, koyomi, context);
  array(out, "holidays", year.holidays, [&](const calendar::holiday& h) {
    out << "\"date\": " << json_string(iso_day(h.date))
        << ", \"name\": " << json_string(name_in(h.name, lang))
        << ", \"kind\": " << json_string(calendar::holiday_kind_key(h.kind));
  });
  array(out, "solar_terms", year.solar_terms, [&](const calendar::solar_term& t) {
    out << "\"name\": " << json_string(name_in(calendar::solar_term_at(t.longitude).name, lang))
        << ", \"longitude\": " << t.longitude << ", \"time\": " << json_string(iso_jst(t.at));
  });
  array(out, "seasonal_days", year.seasonal_days, [&](const calendar::seasonal_day& d) {
    out << "\"name\": " << json_string(name_in(calendar::seasonal_name(d.kind), lang))
        << ", \"date\": " << json_string(iso_day(d.date));
    // A day without a time has no "time" key at all, unlike the sun's times below, which are
    // written as null.
    if (d.at) out << ", \"time\": " << json_string(iso_jst(*d.at));
  });
  array(out, "phases", year.phases, [&](const calendar::lunar_phase& p) {
    out << "\"name\": " << json_string(name_in(calendar::phase_name(p.quarter), lang))
        << ", \"quarter\": " << p.quarter << ", \"time\": " << json_string(iso_jst(p.at));
  });
  array(out, "tokyo_sun", year.tokyo_sun, [&](const calendar::tokyo_sun_day& d) {
    out << "\"date\": " << json_string(iso_day(d.date))
        << ", \"sunrise\": " << time_or_null(d.sunrise)
        << ", \"sunset\": " << time_or_null(d.sunset);
  });
  // Without the moon's part the keys "eclipses" and "full_moons" are absent, so a reader must not
  // expect empty lists.
  if (koyomi.moon) moon_json(out, *koyomi.moon);
  out << "\n}\n";
}

}  // namespace tovalin::documents
