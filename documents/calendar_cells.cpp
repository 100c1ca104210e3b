/*
 * Formats one day's Japanese calendar values as a table cell, as CSV fields or as a JSON value.
 * The three outputs take their names from the same private helpers, so they agree on the wording.
 * Each public function that takes a day checks day.calendar before calling a helper, because the
 * helpers dereference it or take its contents. Kinds that need no special form in CSV or JSON fall
 * back to calendar_text and are then quoted.
 */
#include "documents/calendar_cells.h"

#include <cstdio>

#include "almanac/calendar.h"
#include "calendar/solar_terms.h"
#include "documents/figure_text.h"
#include "documents/koyomi_sections.h"
#include "text/quoting.h"

namespace tovalin::documents {

namespace {

// A day without a holiday gives an empty string, which calendar_json hands to json_string_or_null.
std::string holiday_name(const almanac::calendar_of_day& c, language lang) {
  return c.jst.holiday_of_day ? name_in(c.jst.holiday_of_day->name, lang) : "";
}

// Dereferences the term, so callers first check that the day has one.
std::string term_name(const almanac::calendar_of_day& c, language lang) {
  return name_in(calendar::solar_term_at(c.jst.term->longitude).name, lang);
}

// "立春 05:02:13", or "立春 02-03 20:02:13" when the zone's date of the
// instant is not the row's.
std::string term_text(const almanac::day_record& day, language lang) {
  // calendar_text has already checked that the day has a calendar.
  const almanac::calendar_of_day& c = *day.calendar;
  if (!c.jst.term) return "";
  std::string text = term_name(c, lang) + " ";
  const civil_date date = almanac::local_date(*c.term_at);
  // The term belongs to the day by Japan's date, and west of Japan the same instant can fall on
  // the date before. Dropping the first five characters of the ISO date removes the year:
  // "2027-02-03" becomes "02-03".
  if (date != day.day.date) text += almanac::iso_date(date).substr(5) + " ";
  return text + clock_text(*c.term_at) + pass_mark(c.term_at->pass);
}

// Keeps the order of jst.seasonal; the list is empty on a day that has none.
std::vector<std::string> seasonal_names(const almanac::calendar_of_day& c, language lang) {
  std::vector<std::string> names;
  for (const calendar::seasonal_day& s : c.jst.seasonal) {
    names.emplace_back(name_in(calendar::seasonal_name(s.kind), lang));
  }
  return names;
}

// The separator goes in front of a text once something has been written, so none trails at the end
// and an empty list gives "".
std::string joined(const std::vector<std::string>& texts, const char* separator) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : separator) + t;
  return out;
}

// A leap month carries the number of the month before it, so without the mark the third of month
// 11 and of leap month 11 would read alike.
std::string lunisolar_text(const calendar::lunisolar_date& d, language lang) {
  if (lang == language::ja) {
    return std::string(d.leap ? "閏" : "") + std::to_string(d.month) + "月" +
           std::to_string(d.day) + "日";
  }
  return std::string(d.leap ? "L" : "") + std::to_string(d.month) + "/" + std::to_string(d.day);
}

std::string stem_branch_text(const almanac::calendar_of_day& c, language lang) {
  return lang == language::ja ? calendar::stem_branch_name(c.jst.stem_branch)
                              : calendar::stem_branch_reading(c.jst.stem_branch);
}

}  // namespace

// A kind that is not a calendar column gives an empty string, as does a day whose calendar was not
// computed.
std::string calendar_text(const almanac::day_record& day, quantity_kind kind, language lang) {
  if (!day.calendar) return "";
  const almanac::calendar_of_day& c = *day.calendar;
  switch (kind) {
    case quantity_kind::holiday:
      return holiday_name(c, lang);
    case quantity_kind::solar_term:
      return term_text(day, lang);
    case quantity_kind::seasonal_days:
      return joined(seasonal_names(c, lang), lang == language::ja ? "・" : ", ");
    case quantity_kind::lunisolar:
      return lunisolar_text(c.jst.lunisolar, lang);
    case quantity_kind::rokuyo:
      return name_in(calendar::rokuyo_name(c.jst.six_day), lang);
    case quantity_kind::stem_branch:
      return stem_branch_text(c, lang);
    default:
      return "";
  }
}

// The number and order of the keys must match the fields of calendar_csv, which also uses the
// count to fill a day without a calendar.
std::vector<const char*> calendar_csv_keys(quantity_kind kind) {
  switch (kind) {
    case quantity_kind::holiday:
      return {"holiday"};
    case quantity_kind::solar_term:
      return {"solar_term", "solar_term_longitude", "solar_term_time"};
    case quantity_kind::seasonal_days:
      return {"seasonal_days"};
    case quantity_kind::lunisolar:
      return {"lunisolar_month", "lunisolar_leap", "lunisolar_day"};
    case quantity_kind::rokuyo:
      return {"rokuyo"};
    case quantity_kind::stem_branch:
      return {"stem_branch"};
    default:
      return {};
  }
}

std::vector<std::string> calendar_csv(const almanac::day_record& day, quantity_kind kind,
                                      language lang) {
  // Builds one empty string per key: three for the solar term, one for the holiday. The row then
  // keeps its width and later columns stay in place.
  if (!day.calendar) return std::vector<std::string>(calendar_csv_keys(kind).size());
  const almanac::calendar_of_day& c = *day.calendar;
  switch (kind) {
    case quantity_kind::solar_term:
      // Most days have no term, but the three fields are still needed to match the three keys.
      if (!c.jst.term) return {"", "", ""};
      return {csv_field(term_name(c, lang)), std::to_string(c.jst.term->longitude),
              almanac::iso_8601(*c.term_at)};
    case quantity_kind::seasonal_days:
      // Joined by ";" where the text cell uses "・" or ", ", so the separator is the same in both
      // languages.
      return {csv_field(joined(seasonal_names(c, lang), ";"))};
    case quantity_kind::lunisolar:
      return {std::to_string(c.jst.lunisolar.month), c.jst.lunisolar.leap ? "true" : "false",
              std::to_string(c.jst.lunisolar.day)};
    // Holiday, rokuyo and stem_branch have one key each, and their field is the text cell put
    // through csv_field.
    default:
      return {csv_field(calendar_text(day, kind, lang))};
  }
}

std::string calendar_json(const almanac::day_record& day, quantity_kind kind, language lang) {
  if (!day.calendar) return "null";
  const almanac::calendar_of_day& c = *day.calendar;
  switch (kind) {
    case quantity_kind::holiday:
      return json_string_or_null(holiday_name(c, lang));
    case quantity_kind::solar_term:
      // The same null as for a day without a calendar, so a reader cannot tell the two cases apart
      // by this value.
      if (!c.jst.term) return "null";
      return "{\"name\": " + json_string(term_name(c, lang)) +
             ", \"longitude\": " + std::to_string(c.jst.term->longitude) +
             ", \"time\": " + json_string(almanac::iso_8601(*c.term_at)) + "}";
    // A computed day without seasonal days gives "[]", which differs from the null of a day that
    // was not computed.
    case quantity_kind::seasonal_days: {
      std::string list;
      for (const std::string& name : seasonal_names(c, lang)) {
        list += (list.empty() ? "" : ", ") + json_string(name);
      }
      return "[" + list + "]";
    }
    // The month, the day and the leap flag are written bare, as JSON numbers and a boolean.
    case quantity_kind::lunisolar:
      return "{\"month\": " + std::to_string(c.jst.lunisolar.month) +
             ", \"leap\": " + (c.jst.lunisolar.leap ? "true" : "false") +
             ", \"day\": " + std::to_string(c.jst.lunisolar.day) + "}";
    default:
      return json_string(calendar_text(day, kind, lang));
  }
}

}  // namespace tovalin::documents
