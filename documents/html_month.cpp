/*
 * Builds the section for one month: heading, site line, moon phases, the table of days and the
 * notes below it. month_page puts the pieces together; table_type_of first chooses a type size and
 * page direction from the columns, then head_row and day_row walk those same columns in the same
 * order, which is what keeps headings above their figures. value_cell decides how each kind of
 * column is printed. Everything is read from the document and returned as strings, with no state
 * kept between pages.
 */
#include <algorithm>
#include <set>

#include "documents/calendar_cells.h"
#include "documents/conventions.h"
#include "documents/figure_text.h"
#include "documents/html_parts.h"
#include "documents/moon_cells.h"
#include "documents/phase_picture.h"
#include "documents/svg.h"
#include "text/date_text.h"
#include "text/number_text.h"

namespace tovalin::documents {

namespace {

constexpr const char* no_time = "--:--:--";
constexpr const char* phase_picture_size = "4.2mm";

constexpr bilingual weekday_heading = {"曜", "Day"};
constexpr bilingual today_word = {"今日", "today"};
constexpr bilingual phases_word = {"月相", "Phases"};
// The printed bearing is the azimuth and the nearest of 16 compass points;
// the window's long bearing text would not fit a printed column.
constexpr bilingual printed_bearing_definition = {
    "方位: 日の出・日の入・月の出・月の入の時刻の方位角（北から東回りの度）と 16 方位。",
    "Bearing: the azimuth at sunrise, sunset, moonrise or moonset (degrees from north through "
    "east), with the nearest of the 16 compass points."};

// The table's type: the page's 8.6 pt while the columns fit A4 portrait's
// 192 mm, smaller in proportion for more columns down to 7 pt; past that
// the page turns to A4 landscape's 279 mm, the type in proportion again
// but never under 7 pt. Widths are in ems of the cells' usual texts,
// padding included: the defaults take 68.6 at 8.6 pt.
struct table_type {
  std::string size;  // "8.6pt"
  bool landscape = false;
};

table_type table_type_of(const document& doc) {
  constexpr double full_size = 8.6;
  constexpr double widths_at_full_size = 68.6;
  double ems = 5.5 + 1.6;  // the date and the weekday
  for (const quantity q : doc.columns) {
    switch (quantity_info(q).kind) {
      case quantity_kind::bearing:
        ems += 6.6;  // "118.1° 東南東"
        break;
      case quantity_kind::transit_altitude:
        ems += 3.3;
        break;
      case quantity_kind::moon_age:
        ems += 2.4;
        break;
      case quantity_kind::illumination:
        ems += 4.2;  // the picture and "0.93"
        break;
      case quantity_kind::phase:
        ems += 6.5;  // "上弦 12:34:56"
        break;
      case quantity_kind::holiday:
      case quantity_kind::seasonal_days:
        ems += 6.0;  // "スポーツの日", "彼岸の中日"
        break;
      case quantity_kind::solar_term:
        ems += 6.8;  // "立春 05:02:13"
        break;
      case quantity_kind::lunisolar:
        ems += 4.6;  // "閏12月30日"
        break;
      case quantity_kind::rokuyo:
      case quantity_kind::stem_branch:
        ems += 2.6;  // "大安"
        break;
      case quantity_kind::apsis:
        ems += 8.4;  // "12:34:56 356789 km"
        break;
      case quantity_kind::eclipse:
        ems += 17.0;  // "皆既月食 18:49:47 20:33:40 22:17:31 1.151"
        break;
      default:
        ems += 4.4;  // "12:34:56"
    }
  }
  constexpr double smallest = 7;
  constexpr double landscape_widths = widths_at_full_size * 279 / 192;
  // The minimum keeps a table with few columns at 8.6 pt instead of enlarging it.
  double size = std::min(full_size, full_size * widths_at_full_size / ems);
  const bool landscape = size < smallest;
  // Landscape starts from the full size again, with about 99.7 ems as the width that fits. 100 ems
  // would need 5.9 pt upright, so the page turns and the type is about 8.57 pt. The upper bound
  // matters just past the turn, where 85 ems would otherwise give about 10.1 pt; the lower one
  // holds at 7 pt from about 122.5 ems on.
  if (landscape) size = std::clamp(full_size * landscape_widths / ems, smallest, full_size);
  return {dot_decimals_trimmed(size, 3) + "pt", landscape};
}

std::string time_html(const almanac::zoned_instant& at) {
  std::string text = clock_text(at);
  const char* mark = pass_mark(at.pass);
  // An empty mark means there is nothing to tell apart, and then no empty span is written. The
  // result is markup already, so callers must not escape it.
  if (*mark) text += std::string("<span class=\"mark\">") + mark + "</span>";
  return text;
}

std::string event_cell(const std::optional<almanac::found_event>& e) {
  // A missing time prints dashes, so that the reader sees the event does not occur in that day.
  // Bearings and altitudes of a missing event are left blank instead.
  if (!e) return std::string("<td class=\"none\">") + no_time + "</td>";
  return "<td>" + time_html(e->at) + "</td>";
}

std::string value_cell(const quantity_row& row, const almanac::day_record& r, const document& doc) {
  const language lang = doc.lang;
  // The event is looked up before the kind is known, so each row of the quantity table needs an
  // event the record can be indexed with, even where the kind makes no use of it.
  const std::optional<almanac::found_event>& e = r[row.event];
  switch (row.kind) {
    case quantity_kind::event_time:
      return event_cell(e);
    case quantity_kind::bearing:
      if (!e) return "<td></td>";
      return "<td class=\"bearing\">" + dot_decimals(e->azimuth, 1) + "° " +
             compass_point(e->azimuth, lang) + "</td>";
    case quantity_kind::transit_altitude:
      return e ? "<td>" + dot_decimals(e->altitude, 1) + "°</td>" : "<td></td>";
    case quantity_kind::day_length:
      return r.day_length_s ? "<td>" + duration_text(*r.day_length_s) + "</td>" : "<td></td>";
    case quantity_kind::moon_age:
      return r.moon ? "<td>" + dot_decimals(r.moon->age_days, 1) + "</td>" : "<td></td>";
    case quantity_kind::illumination:
      if (!r.moon) return "<td></td>";
      // The latitude goes into the picture because the lit side of the moon is seen reversed from
      // the other hemisphere: a waxing moon is lit on the right in the north and on the left in
      // the south.
      return "<td class=\"illum\">" +
             phase_svg(r.moon->illuminated_fraction,
                       bright_limb_side(r.moon->waxing, doc.where.latitude), phase_picture_size) +
             " " + dot_decimals(r.moon->illuminated_fraction, 2) + "</td>";
    case quantity_kind::phase:
      if (!r.phase) return "<td></td>";
      return std::string("<td class=\"phase\">") + phase_short_name(r.phase->phase, lang) + " " +
             time_html(r.phase->at) + "</td>";
    case quantity_kind::new_moon:
      // The record holds whichever principal phase falls on the day, so this column has to filter:
      // a day with a full moon stays blank here though the phase column shows it.
      if (!r.phase || r.phase->phase != almanac::principal_phase::new_moon) return "<td></td>";
      return "<td>" + time_html(r.phase->at) + "</td>";
    default:
      // Moon columns are told apart by their id and must be tested before the fallback, which
      // hands whatever is left to calendar_text by kind. Both texts are plain and are escaped
      // here.
      if (is_moon_column(row.id)) return "<td>" + html_escape(moon_text(r, row.id, lang)) + "</td>";
      return "<td class=\"calendar\">" + html_escape(calendar_text(r, row.kind, lang)) + "</td>";
  }
}

std::string row_class(const almanac::day_record& r, const std::optional<civil_date>& today) {
  std::string classes;
  const int wd = almanac::weekday(r.day.date);
  // Calendars print a day off as a Sunday.
  if (wd == 0 || (r.calendar && r.calendar->jst.holiday_of_day)) classes = "sun";
  if (wd == 6) classes = "sat";
  // Added to the class already chosen rather than replacing it, so that today's row keeps its
  // shade and gains the bold type and the red rules.
  if (today && *today == r.day.date) classes += classes.empty() ? "today" : " today";
  // The leading blank belongs to the result, because day_row joins it directly to "<tr"; an
  // ordinary weekday gives a bare tag.
  return classes.empty() ? "" : " class=\"" + classes + "\"";
}

std::string day_row(const document& doc, const almanac::day_record& r,
                    const std::optional<civil_date>& today) {
  const language lang = doc.lang;
  std::string row =
      "<tr" + row_class(r, today) + "><td class=\"date\">" + almanac::iso_date(r.day.date);
  if (today && *today == r.day.date) {
    row += std::string(" <span class=\"today-mark\">") + today_word(lang) + "</span>";
  }
  row += std::string("</td><td class=\"wd\">") + weekday_name(almanac::weekday(r.day.date), lang) +
         "</td>";
  for (const quantity q : doc.columns) row += value_cell(quantity_info(q), r, doc);
  return row + "</tr>\n";
}

std::string head_row(const document& doc) {
  const language lang = doc.lang;
  std::string row =
      std::string("<tr><th>") + date_heading(lang) + "</th><th>" + weekday_heading(lang) + "</th>";
  for (const quantity q : doc.columns) {
    row += std::string("<th>") + quantity_info(q).heading(lang) + "</th>";
  }
  return row + "</tr>\n";
}

std::string short_date(civil_date d, language lang) {
  if (lang == language::ja) return month_day_ja(d.month, d.day);
  // English puts the day first, as in "19 Jan"; the year is left out because the page's heading
  // states it.
  return std::to_string(d.day) + " " + month_short_name(d.month, lang);
}

// "月相: 朔 1月19日 04:52:28 · 上弦 ..." for the page's days, or nothing.
std::string phases_line(const document& doc, std::size_t first, std::size_t last) {
  std::string items;
  // Both ends are inclusive and the index is not checked against the number of days, so last must
  // be below doc.days.size(), as the ranges from month_runs are.
  for (std::size_t i = first; i <= last; ++i) {
    const almanac::day_record& r = doc.days[i];
    if (!r.phase) continue;
    if (!items.empty()) items += " · ";
    items += std::string("<b>") + phase_name(r.phase->phase, doc.lang) + "</b> " +
             short_date(almanac::local_date(r.phase->at), doc.lang) + " " + time_html(r.phase->at);
  }
  if (items.empty()) return "";
  return std::string("<p class=\"phases\">") + phases_word(doc.lang) + ": " + items + "</p>\n";
}

// The conventions the document needs (the marks of a repeated hour where
// one is shown; the window's figures for the window's zone), then the
// definitions of its columns, each once.
std::string notes(const document& doc) {
  const language lang = doc.lang;
  std::string out = "<footer class=\"notes\">";
  for (const bilingual* c : {&times_convention, &missing_convention, &positions_convention}) {
    out += "<p>" + html_escape((*c)(lang)) + "</p>";
  }
  if (shows_repeated_hour(doc)) out += "<p>" + html_escape(repeated_hour_convention(lang)) + "</p>";
  if (doc.zone.name() == almanac::default_zone_name || doc.zone.name() == "Japan") {
    out += "<p>" + html_escape(window_convention(lang)) + "</p>";
  }
  // Compares by text, not by column. The bearing columns all take the one printed definition, so a
  // table with sunrise and sunset bearings explains them in a single paragraph, placed where the
  // first of them stands.
  std::set<std::string> written;
  for (const quantity q : doc.columns) {
    const quantity_row& row = quantity_info(q);
    const char* text = row.kind == quantity_kind::bearing ? printed_bearing_definition(lang)
                                                          : row.definition(lang);
    if (written.insert(text).second) out += "<p>" + html_escape(text) + "</p>";
  }
  return out + "</footer>\n";
}

}  // namespace

std::string month_page(const document& doc, std::size_t first, std::size_t last,
                       const std::optional<civil_date>& today) {
  const civil_date d = doc.days[first].day.date;
  // Depends on the document's columns and not on the month's contents, so each month of a document
  // comes out in the same type and direction.
  const table_type type = table_type_of(doc);
  std::string page = std::string("<section class=\"page month") + (type.landscape ? " wide" : "") +
                     "\">\n<header><h1>" + html_escape(site_title(doc.where, doc.lang)) + " — " +
                     month_title(d.year, d.month, doc.lang) + "</h1>\n<p class=\"site\">" +
                     page_site_line(doc, first, last) + "</p>\n";
  page += phases_line(doc, first, last) + "</header>\n";
  page += "<table style=\"font-size: " + type.size + "\">\n<thead>" + head_row(doc) +
          "</thead>\n<tbody>\n";
  for (std::size_t i = first; i <= last; ++i) page += day_row(doc, doc.days[i], today);
  page += "</tbody>\n</table>\n" + notes(doc) + "</section>\n";
  return page;
}

}  // namespace tovalin::documents
