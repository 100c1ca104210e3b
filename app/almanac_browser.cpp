/*
 * Holds the state of the almanac window and builds from it the month's rows, the year's chart, the
 * printed pages and the exported bytes. A change of site, zone, month or events drops the cached
 * results it makes stale, and rows() and chart() rebuild them when next asked. Site and zone
 * changes end in clamp_month(), because the range of months depends on the zone's offset, and each
 * move by month or year goes through show_month(), which enforces that range. The rows, chart,
 * pages and files all start from a document that make_document builds for the current site and
 * zone.
 */
#include "app/almanac_browser.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "almanac/calendar.h"
#include "app/almanac_calendar.h"
#include "documents/figure_text.h"
#include "documents/header_lines.h"
#include "ephemeris/time_argument.h"
#include "files/output_file.h"
#include "sites/site_entry.h"
#include "sites/sites_file_guard.h"
#include "time/instant.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin {

namespace {

using documents::language;

constexpr language ja = language::ja;

// The files are the command line's, byte for byte, whichever front end
// writes them: the same renderers, the same generator.
constexpr const char* generator = "tovalin-cli " TOVALIN_VERSION;

// Counts months on one line so that steps and clamps are plain integer arithmetic, with month_at
// as the inverse: 2026-12 is 2026 * 12 + 11 = 24323, and the next index, 24324, comes back as year
// 2027, remainder 0, month 1.
int month_index(calendar_month m) {
  return m.year * 12 + (m.month - 1);
}

calendar_month month_at(int index) {
  return {index / 12, index % 12 + 1};
}

// Testing the two end days is enough: the model's range is one unbroken stretch of dates, so the
// days between them lie inside whenever both ends do.
bool month_in_range(const almanac::time_zone& zone, calendar_month m) {
  const almanac::date_span span = almanac::month_span(m.year, m.month);
  return almanac::in_model_range(zone.day(span.first)) &&
         almanac::in_model_range(zone.day(almanac::last_date(span)));
}

// "1900-03-01 から 2100-02-28 まで（日本時）" for the messages.
std::string model_dates() {
  return almanac::iso_date(model_first_date) + " から " + almanac::iso_date(model_last_date) +
         " まで（日本時）";
}

std::string unknown_zone_message(const almanac::unknown_zone& e) {
  std::string text = "タイムゾーン「" + e.name() + "」は tz データベースにありません。";
  if (!e.nearest().empty()) {
    text += "近い名前: ";
    for (std::size_t i = 0; i < e.nearest().size(); ++i) {
      text += (i > 0 ? ", " : "") + e.nearest()[i];
    }
  }
  return text;
}

// The solar terms of a year within a chart of `days` days from `first`
// (days_from_civil), where the zone's wall clock puts their instants.
std::vector<chart_term> chart_terms(int year, const almanac::time_zone& zone, double first,
                                    int days) {
  std::vector<chart_term> terms;
  for (const calendar::solar_term& t : calendar::solar_terms_of_year(year)) {
    // x counts days from the chart's start, so a term at 06:00 on the third day gets 2.25. An x
    // equal to days is the midnight after the last day and is dropped.
    const double x = zone.at(time::to_japan_time(t.at)).local - first;
    if (x < 0 || x >= days) continue;
    terms.push_back({x, t.longitude, calendar::solar_term_at(t.longitude).name.ja});
  }
  return terms;
}

int clamped_index(std::size_t size, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < size ? index : 0;
}

}  // namespace

std::vector<almanac_site> almanac_sites(const std::vector<std::string>& names,
                                        const ini_file& file) {
  std::vector<almanac_site> sites;
  for (const std::string& name : names) {
    sites.push_back(almanac_site_of(read_site(file, name)));
  }
  return sites;
}

almanac_browser::almanac_browser(std::vector<almanac_site> sites, int index, almanac::site fallback,
                                 std::function<TDateTime()> clock)
    : sites_(std::move(sites)),
      zone_(almanac::default_zone_name),
      events_(default_almanac_events()),
      calendar_columns_(default_calendar_columns()),
      clock_(std::move(clock)) {
  // site() indexes sites_ without a check, so the list must hold an entry before select_site runs
  // and must not become empty later; set_sites keeps to this by ignoring an empty list.
  if (sites_.empty()) sites_.push_back({std::move(fallback), "", 0});
  select_site(clamped_index(sites_.size(), index));
  show_current_month();
}

// The index changes first, because the zone key and the message are read from the new site; the
// month is clamped last, because its limits come from the new zone. An empty key takes the default
// zone without a message.
std::optional<std::string> almanac_browser::select_site(int index) {
  site_index_ = clamped_index(sites_.size(), index);
  forget_figures();
  const std::string& key = sites_[static_cast<std::size_t>(site_index_)].zone_key;
  std::optional<std::string> message;
  try {
    zone_ = almanac::time_zone(key.empty() ? almanac::default_zone_name : key);
  } catch (const almanac::unknown_zone& e) {
    zone_ = almanac::time_zone(almanac::default_zone_name);
    message = site().name + " の TZ=: " + unknown_zone_message(e) + " Asia/Tokyo で示します。";
  }
  clamp_month();
  return message;
}

std::optional<std::string> almanac_browser::set_sites(std::vector<almanac_site> sites, int index) {
  if (!sites.empty()) sites_ = std::move(sites);
  return select_site(index);
}

std::optional<std::string> almanac_browser::reload_sites(std::vector<almanac_site> sites,
                                                         int index) {
  // A reference into sites_, so the search must finish before set_sites replaces that list. The
  // first site of the same name wins; without one the index passed in stands.
  const std::string& shown = site().name;
  const auto same = std::find_if(sites.begin(), sites.end(),
                                 [&shown](const almanac_site& s) { return s.where.name == shown; });
  if (same != sites.end()) index = static_cast<int>(same - sites.begin());
  return set_sites(std::move(sites), index);
}

std::optional<std::string> almanac_browser::set_zone(std::string_view name) {
  try {
    // The zone is built before it is assigned, so when the constructor throws, zone_, the month
    // and the cached figures remain as they were.
    zone_ = almanac::time_zone(name);
  } catch (const almanac::unknown_zone& e) {
    return unknown_zone_message(e);
  } catch (const std::exception& e) {  // the database itself unreadable
    return std::string("タイムゾーン「") + std::string(name) + "」を読めません: " + e.what();
  }
  forget_figures();
  clamp_month();
  return std::nullopt;
}

calendar_month almanac_browser::first_month() const {
  calendar_month m{model_first_date.year, model_first_date.month};
  // No zone's offset reaches a whole month past the range's start.
  if (!month_in_range(zone_, m)) m = month_at(month_index(m) + 1);
  return m;
}

calendar_month almanac_browser::last_month() const {
  calendar_month m{model_last_date.year, model_last_date.month};
  if (!month_in_range(zone_, m)) m = month_at(month_index(m) - 1);
  return m;
}

// Keeps the caches when the clamped month is the one already shown. Going from 2026-03 to 2026-04
// drops the rows alone; going from 2026-12 to 2027-01 also drops the chart and the summary, which
// cover a year.
void almanac_browser::show_month(calendar_month month) {
  const int index =
      std::clamp(month_index(month), month_index(first_month()), month_index(last_month()));
  if (index == month_index(month_)) return;
  const bool same_year = month_at(index).year == month_.year;
  month_ = month_at(index);
  rows_.reset();
  if (!same_year) {
    chart_.reset();
    koyomi_.reset();
  }
}

void almanac_browser::move_months(int count) {
  show_month(month_at(month_index(month_) + count));
}

void almanac_browser::move_years(int count) {
  show_month(month_at(month_index(month_) + 12 * count));
}

void almanac_browser::show_current_month() {
  const civil_date d = today();
  show_month({d.year, d.month});
}

civil_date almanac_browser::today() const {
  return almanac::local_date(zone_.at(clock_()));
}

std::string almanac_browser::eclipse_soon_line() {
  const civil_date now = today();
  const eclipse_soon& soon = eclipse_soon_.get(site(), zone_, now);
  if (soon.text.empty()) return "";
  const calendar_month shown = month_;
  if (shown == calendar_month{now.year, now.month} ||
      shown == calendar_month{soon.date.year, soon.date.month})
    return soon.text;
  return "";
}

void almanac_browser::clamp_month() {
  show_month(month_);
}

bool almanac_browser::shows(day_event event) const {
  return std::find(events_.begin(), events_.end(), event) != events_.end();
}

// Works on a copy and restores the column order at the end, so an event switched on late still
// takes its own place. The early return also guarantees that erase finds an element. The rows go
// because the document's columns come from events_; the chart is built without columns and stays.
void almanac_browser::set_shown(day_event event, bool shown) {
  if (shows(event) == shown) return;
  std::vector<day_event> events = events_;
  if (shown) {
    events.push_back(event);
  } else {
    events.erase(std::find(events.begin(), events.end(), event));
  }
  events_ = in_column_order(events);
  rows_.reset();
}

bool almanac_browser::shows(calendar_column column) const {
  return std::find(calendar_columns_.begin(), calendar_columns_.end(), column) !=
         calendar_columns_.end();
}

void almanac_browser::set_shown(calendar_column column, bool shown) {
  if (shows(column) == shown) return;
  std::vector<calendar_column> columns;
  for (const calendar_column_choice& c : calendar_column_choices()) {
    // Takes the new state for the column being changed and the present state for the others, so
    // the result follows the order of the choices whatever order they were switched on in.
    if (c.column == column ? shown : shows(c.column)) columns.push_back(c.column);
  }
  calendar_columns_ = std::move(columns);
  // The pentads are searched only for a table that shows them.
  if (column == calendar_column::microseason) rows_.reset();
}

// For changes of site or zone. koyomi_ is not dropped here but in show_month when the year
// changes, and the eclipse caches compare site and zone themselves.
void almanac_browser::forget_figures() {
  rows_.reset();
  chart_.reset();
}

std::string almanac_browser::window_title() const {
  return "暦 — " + documents::site_title(site(), ja);
}

std::string almanac_browser::month_title() const {
  return documents::month_title(month_.year, month_.month, ja);
}

std::string almanac_browser::year_title() const {
  return std::to_string(month_.year) + "年";
}

// A year is cut to the zone's first and last months. With the usual limits 1900 runs from 03-01 to
// 12-31, 306 days, and 2100 from 01-01 to 02-28, 59 days. The + 1 counts both end days.
almanac::date_span almanac_browser::dates_of(almanac_span span) const {
  if (span == almanac_span::month) return almanac::month_span(month_.year, month_.month);
  // The year's months in the model's range.
  const calendar_month first = std::max(first_month(), calendar_month{month_.year, 1});
  const calendar_month last = std::min(last_month(), calendar_month{month_.year, 12});
  const civil_date from = almanac::month_span(first.year, first.month).first;
  const civil_date to = almanac::last_date(almanac::month_span(last.year, last.month));
  return {from, days_from_civil(to.year, to.month, to.day) -
                    days_from_civil(from.year, from.month, from.day) + 1};
}

documents::document almanac_browser::month_document() const {
  return documents::make_document(site(), zone_, dates_of(almanac_span::month), columns(), ja);
}

// The figures are cached, but the today flag is set anew on each call, since cached rows can
// outlive midnight. The returned reference holds until a change resets rows_.
const std::vector<almanac_row>& almanac_browser::rows() {
  if (!rows_) {
    rows_ = almanac_rows(month_document(), events_, std::nullopt);
    add_calendar(*rows_, calendar_);
    if (shows(calendar_column::microseason)) add_microseasons(*rows_);
    mark_eclipse_days(*rows_, eclipses());
  }
  const civil_date now = today();
  for (almanac_row& row : *rows_) row.today = row.date == now;
  return *rows_;
}

// Day 0 is the first day the model holds, so in 1900 chart index 0 is March 1 and not January 1.
// The term positions, today_x and the day lengths all count from that same day.
const almanac_chart& almanac_browser::chart() {
  if (chart_) return *chart_;
  // The printed year's chart, over the year's days the model holds.
  const almanac::date_span dates = dates_of(almanac_span::year);
  documents::document doc = documents::make_document(site(), zone_, dates, {}, ja,
                                                     {.year_chart = true, .chart_any_dates = true});
  almanac_chart c;
  c.year = month_.year;
  c.title = documents::site_title(site(), ja) + " — " + std::to_string(month_.year) + "年";
  c.chart = std::move(*doc.chart);
  c.regions = documents::chart_regions(c.chart);
  for (const almanac::day_record& r : doc.days) {
    c.day_length_hours.push_back(r.day_length_s.value_or(0) / 3600);
  }
  c.latitude = site().latitude;
  const almanac::zoned_instant now = zone_.at(clock_());
  const double x =
      now.local - days_from_civil(dates.first.year, dates.first.month, dates.first.day);
  if (x >= 0 && x < dates.days) c.today_x = x;
  c.terms = chart_terms(month_.year, zone_,
                        days_from_civil(dates.first.year, dates.first.month, dates.first.day),
                        dates.days);
  chart_ = std::move(c);
  return *chart_;
}

// Builds its own rows on each call and leaves rows_ alone, since the span may be a whole year. The
// calendar, pentads and eclipses must be filled in before the rows are copied onto pages, and the
// phases line comes last, when each page has all its rows.
std::vector<almanac_page> almanac_browser::pages(almanac_span span) {
  const almanac::date_span dates = dates_of(span);
  const documents::document doc = documents::make_document(site(), zone_, dates, columns(), ja);
  std::vector<almanac_row> all = almanac_rows(doc, events_, today());
  add_calendar(all, calendar_);
  if (shows(calendar_column::microseason)) add_microseasons(all);
  mark_eclipse_days(all, eclipses());
  const std::string site_line =
      documents::rounded_coordinates_text(site().latitude, site().longitude, ja) + " · " +
      zone_.name();
  const std::vector<std::string> notes = documents::convention_lines(doc);
  std::vector<almanac_page> out;
  for (const almanac_row& row : all) {
    if (out.empty() || row.date.day == 1) {
      out.push_back({documents::site_title(site(), ja) + " — " +
                         documents::month_title(row.date.year, row.date.month, ja),
                     site_line,
                     "",
                     {},
                     notes});
    }
    out.back().rows.push_back(row);
  }
  for (almanac_page& page : out) page.phases = phases_line(page.rows);
  return out;
}

std::string almanac_browser::file_bytes(documents::file_format format, almanac_span span) {
  // A year with days missing is refused rather than written short: 1900 has 306 days here against
  // 365. A month needs no such test because show_month keeps month_ between first_month() and
  // last_month().
  if (span == almanac_span::year && dates_of(span).days != almanac::year_span(month_.year).days) {
    throw std::runtime_error(std::to_string(month_.year) + "年には計算できる範囲（" +
                             model_dates() + "）の外の日があります。月ごとに書き出してください。");
  }
  documents::render_context context;
  context.generator = generator;
  context.now = clock_();
  const documents::document doc = documents::make_document(
      site(), zone_, dates_of(span), documents::columns_for(format, columns()), ja,
      {.year_chart = documents::format_info(format).year_chart_page});
  std::ostringstream out;
  documents::writer_for(format)(std::span(&doc, 1), context, out);
  return out.str();
}

std::optional<std::string> almanac_browser::export_file(documents::file_format format,
                                                        almanac_span span,
                                                        const std::string& path) {
  try {
    // The bytes are complete before write_output_file is called, so a refused year or a failed
    // rendering leaves path untouched and comes back as a message.
    write_output_file(path, file_bytes(format, span), window_sites_guard());
  } catch (const std::exception& e) {
    return std::string("書き出せませんでした: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace tovalin
