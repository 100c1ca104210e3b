/*
 * Formats the moon's distance, diameter, perigee, apogee and eclipse of one day as cells for the
 * text table, CSV and JSON. Each output function switches on the column's kind from quantity_info
 * and reads the matching optional of the day record. A missing value becomes empty text, empty CSV
 * fields or JSON null, but still fills its place, because the CSV and JSON values are matched to
 * keys by position.
 */
#include "documents/moon_cells.h"

#include "documents/eclipse_document.h"
#include "documents/eclipse_writers.h"
#include "documents/figure_text.h"
#include "text/number_text.h"
#include "text/quoting.h"

namespace tovalin::documents {

namespace {

constexpr double arcminutes_per_degree = 60;

constexpr bilingual not_visible = {"見えない", "not visible"};
constexpr bilingual no_eclipse_here = {"この地点では起こらない", "none at the site"};

// Perigee and apogee share the kind apsis, so q itself tells them apart. Anything but perigee
// gives the apogee, so call this for apsis columns only. The reference points into day and lives
// no longer than it.
const std::optional<almanac::apsis_event>& apsis_of(const almanac::day_record& day, quantity q) {
  return q == quantity::perigee ? day.perigee : day.apogee;
}

std::string kilometres(double km) {
  return dot_fixed(km, 9, 0);
}

// Local hh:mm:ss with the repeated hour's mark, as the other columns.
std::string local_time(const almanac::zoned_instant& at) {
  return clock_text(at) + pass_mark(at.pass);
}

// The six fields must keep the order and number of the eclipse keys in moon_csv_keys. A moment
// that is null gives an empty field, and without a maximum the magnitude is left empty too.
std::vector<std::string> eclipse_csv(const almanac::eclipse_entry& e, language lang) {
  const almanac::eclipse_outline o = almanac::outline_of(e);
  const auto iso = [](const almanac::eclipse_moment* m) {
    return m ? almanac::iso_8601(m->at) : std::string();
  };
  // The title is the one field of free text, so it alone goes through csv_field.
  return {csv_field(documents::eclipse_title(e, lang)),
          iso(o.start),
          iso(o.maximum),
          iso(o.end),
          o.maximum ? dot_fixed(o.magnitude, 4, 3) : "",
          o.visible ? "true" : "false"};
}

}  // namespace

bool is_moon_column(quantity q) {
  // These are the kinds that moon_text, moon_csv and moon_json have cases for; a new kind needs a
  // case in all four switches, or its cells come out empty.
  switch (quantity_info(q).kind) {
    case quantity_kind::moon_distance:
    case quantity_kind::moon_diameter:
    case quantity_kind::apsis:
    case quantity_kind::eclipse:
      return true;
    default:
      return false;
  }
}

std::string eclipse_local_text(const almanac::eclipse_entry& e, language lang) {
  const almanac::eclipse_outline o = almanac::outline_of(e);
  // This test comes first: without a maximum there is no eclipse at the site, which differs from
  // one that occurs there but can't be seen.
  if (!o.maximum) return no_eclipse_here(lang);
  if (!o.visible) return not_visible(lang);
  std::string text;
  // The maximum is known to be set by now, but start or end can still be null and is then skipped.
  for (const almanac::eclipse_moment* m : {o.start, o.maximum, o.end})
    if (m) text += local_time(m->at) + " ";
  return text + locale_fixed(o.magnitude, 4, 3);
}

std::string moon_text(const almanac::day_record& day, quantity q, language lang) {
  switch (quantity_info(q).kind) {
    case quantity_kind::moon_distance:
      return day.moon_distance ? locale_fixed(day.moon_distance->distance_km, 9, 0) : "";
    case quantity_kind::moon_diameter:
      // The record holds degrees: 0.5267° times 60 is shown as 31.6 arcminutes.
      return day.moon_distance
                 ? locale_fixed(day.moon_distance->diameter_deg * arcminutes_per_degree, 4, 1)
                 : "";
    case quantity_kind::apsis: {
      const auto& a = apsis_of(day, q);
      return a ? local_time(a->at) + " " + locale_fixed(a->distance_km, 9, 0) + " km" : "";
    }
    case quantity_kind::eclipse:
      if (!day.eclipse) return "";
      return documents::eclipse_title(*day.eclipse, lang) + " " +
             eclipse_local_text(*day.eclipse, lang);
    default:
      return "";
  }
}

std::vector<const char*> moon_csv_keys(quantity q) {
  if (quantity_info(q).kind == quantity_kind::eclipse)
    return {"eclipse",     "eclipse_start",     "eclipse_maximum",
            "eclipse_end", "eclipse_magnitude", "eclipse_visible"};
  std::vector<const char*> keys;
  // The table's row has a fixed set of key slots, and a column with fewer keys leaves the rest
  // null.
  for (const char* key : quantity_info(q).keys)
    if (key != nullptr) keys.push_back(key);
  return keys;
}

std::vector<std::string> moon_csv(const almanac::day_record& day, quantity q, language lang) {
  const std::optional<almanac::moon_distance_at_noon>& d = day.moon_distance;
  switch (quantity_info(q).kind) {
    case quantity_kind::moon_distance:
      return {d ? kilometres(d->distance_km) : ""};
    case quantity_kind::moon_diameter:
      return {d ? dot_fixed(d->diameter_deg * arcminutes_per_degree, 6, 3) : ""};
    case quantity_kind::apsis: {
      const auto& a = apsis_of(day, q);
      if (!a) return {"", ""};
      return {almanac::iso_8601(a->at), kilometres(a->distance_km)};
    }
    case quantity_kind::eclipse:
      // One empty field per key, six in all, so that the columns after the eclipse stay under
      // their headings.
      if (!day.eclipse) return std::vector<std::string>(moon_csv_keys(q).size());
      return eclipse_csv(*day.eclipse, lang);
    default:
      return {};
  }
}

// The strings are finished JSON: numbers stand bare, times are quoted by json_string and the
// eclipse is a whole object. An apsis gives two values, time then distance, and the other moon
// kinds give one.
std::vector<std::string> moon_json(const almanac::day_record& day, quantity q) {
  const std::string null = "null";
  const std::optional<almanac::moon_distance_at_noon>& d = day.moon_distance;
  switch (quantity_info(q).kind) {
    case quantity_kind::moon_distance:
      return {d ? kilometres(d->distance_km) : null};
    case quantity_kind::moon_diameter:
      return {d ? dot_fixed(d->diameter_deg * arcminutes_per_degree, 6, 3) : null};
    case quantity_kind::apsis: {
      const auto& a = apsis_of(day, q);
      if (!a) return {null, null};
      return {json_string(almanac::iso_8601(a->at)), kilometres(a->distance_km)};
    }
    case quantity_kind::eclipse:
      return {day.eclipse ? documents::eclipse_json(*day.eclipse, true) : null};
    default:
      return {};
  }
}

}  // namespace tovalin::documents
