#pragma once
// The almanac window as a toolkit-free model: which site, which time zone,
// which month and which events it shows; the month's rows, the year's
// chart and the printed pages built from the almanac library; and the
// files it writes, byte for byte what `tovalin-cli almanac` writes for the
// same site, zone, dates and events. A zone the tz database does not hold
// and a file that cannot be written come back as messages; what is shown
// stays as it was.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/almanac_alignments.h"
#include "app/almanac_eclipses.h"
#include "app/almanac_rows.h"
#include "app/almanac_site.h"
#include "calendar/calendar_day.h"
#include "calendar/koyomi.h"
#include "documents/formats.h"
#include "documents/koyomi_sections.h"
#include "documents/koyomi_writers.h"
#include "documents/year_chart.h"
#include "sites/ini_file.h"

namespace tovalin {

// The main window's sites, in its list's order: each name with the
// latitude and longitude the sites file gives it as the main window reads
// them (its defaults for a missing or malformed number) and its TZ= key.
std::vector<almanac_site> almanac_sites(const std::vector<std::string>& names,
                                        const ini_file& file);

// A month of the proleptic Gregorian calendar.
struct calendar_month {
  int year = 0;
  int month = 1;  // 1..12

  friend auto operator<=>(const calendar_month&, const calendar_month&) = default;
};

// What a file or a printout covers: the month shown, or its whole year (as
// the command line's --month and --year).
enum class almanac_span { month, year };

// One printed month: its heading lines and its days.
struct almanac_page {
  std::string title;      // "大阪 — 2026年3月"
  std::string site_line;  // "北緯 34.6937° 東経 135.5023° · Asia/Tokyo"
  std::string phases;     // phases_line of the rows
  std::vector<almanac_row> rows;
  // What a reader must know to read the figures: the conventions the
  // command line's outputs state (times, missing events, positions, ...).
  std::vector<std::string> notes;
};

// A solar term on the year chart: its instant in chart coordinates (the
// day's index plus the zone's hour / 24) and its name.
struct chart_term {
  double x = 0;
  int longitude = 0;  // degrees, a multiple of 15
  std::string name;   // "小寒"
};

// The year chart of the month's year, over the days of that year the
// model holds for in the zone (all of them but in 1900 and 2100).
struct almanac_chart {
  int year = 0;
  std::string title;  // "大阪 — 2026年"
  documents::year_chart chart;
  std::vector<documents::chart_region> regions;
  // Hours the sun stands above its sunrise altitude, per chart day: 0 to 24
  // (25 on a day the clocks go back, 23 where they go forward).
  std::vector<double> day_length_hours;
  // Now in chart coordinates (the day's index plus the zone's hour / 24),
  // when now falls within the chart's days.
  std::optional<double> today_x;
  double latitude = 0;  // degrees: which side the quarters' bright limbs show
  // The 24 solar terms whose instants fall within the chart's days, in order.
  std::vector<chart_term> terms;
};

// The year's summary (暦要項) as the window shows it: the command line's
// koyomi sections in Japanese. Empty sections for a year the summary does
// not cover (1900 and 2100).
struct almanac_koyomi {
  int year = 0;
  std::string title;  // "2026年（丙午）暦要項", or why there is none
  std::vector<documents::koyomi_section> sections;
  std::vector<std::string> notes;
  std::optional<almanac::koyomi_record> summary;  // what the sections show
};

class almanac_browser {
 public:
  // sites: the main window's (see almanac_sites); when empty, the window's
  // own coordinates without a name stand for the one site. index: the main
  // window's selected site (taken as 0 outside the list). clock: Japan time
  // now, the main window's clock. The month shown first is the zone's
  // current month, within the model's range.
  almanac_browser(std::vector<almanac_site> sites, int index, almanac::site fallback,
                  std::function<TDateTime()> clock);

  // --- the site and the zone
  const std::vector<almanac_site>& sites() const { return sites_; }
  int site_index() const { return site_index_; }
  const almanac::site& site() const { return sites_[static_cast<std::size_t>(site_index_)].where; }
  // Shows another site, in its TZ= zone or else Asia/Tokyo. A TZ= key that
  // names no zone leaves Asia/Tokyo and returns the message saying so.
  std::optional<std::string> select_site(int index);
  // The main window's list as it is now (an empty one keeps the list
  // shown), and its selected site, as select_site shows it.
  std::optional<std::string> set_sites(std::vector<almanac_site> sites, int index);
  // The main window's list read afresh after the sites file was saved (see
  // sites_notice): as set_sites, but the site shown stays when the new list
  // still holds its name.
  std::optional<std::string> reload_sites(std::vector<almanac_site> sites, int index);

  const almanac::time_zone& zone() const { return zone_; }
  // Any zone of the tz database by its exact name; an unknown name keeps
  // the zone and returns the message with the nearest names.
  std::optional<std::string> set_zone(std::string_view name);

  // --- the month
  calendar_month month() const { return month_; }
  // The first and last months whose every local day the model holds for
  // in the zone (1900-03 and 2100-02 unless the zone's offset reaches past
  // those dates' Japan time).
  calendar_month first_month() const;
  calendar_month last_month() const;
  // Each moves within first_month() .. last_month(), stopping at the ends.
  void show_month(calendar_month month);
  void move_months(int count);
  void move_years(int count);
  void show_current_month();
  civil_date today() const;  // the zone's date now

  // --- the events shown (their times and bearings), in column order
  const std::vector<day_event>& events() const { return events_; }
  bool shows(day_event event) const;
  void set_shown(day_event event, bool shown);
  std::vector<documents::quantity> columns() const { return almanac_columns(events_); }
  std::vector<almanac_column> table_columns() const {
    return almanac_table_columns(events_, calendar_columns_);
  }

  // --- how the table writes bearings (the printed pages and files keep
  // their own); compact until the user chooses otherwise
  bearing_form bearing() const { return bearing_; }
  void set_bearing(bearing_form form) { bearing_ = form; }

  // --- the calendar's columns shown in the table and on paper (the files
  // keep the command line's columns)
  const std::vector<calendar_column>& calendar_columns() const { return calendar_columns_; }
  bool shows(calendar_column column) const;
  void set_shown(calendar_column column, bool shown);

  // --- what the window shows, computed when first asked for
  std::string window_title() const;  // "暦 — 大阪"
  std::string month_title() const;   // "2026年3月"
  std::string year_title() const;    // "2026年": the chart's and the summary's
  // The month's rows, today flagged as of the clock's reading now.
  const std::vector<almanac_row>& rows();
  const almanac_chart& chart();
  // The summary of the month's year.
  const almanac_koyomi& koyomi();
  // The eclipses of the month's year at the site, on the zone's clock.
  const almanac_eclipses& eclipses() { return eclipses_.get(site(), zone_, month_.year); }
  // The line under the month table: the next eclipse the site sees (not
  // penumbral) when it falls within a month of today, as the tray names it,
  // while the month shown is today's or the eclipse's; else empty.
  std::string eclipse_soon_line();
  // --- the sun and the moon on a summit (the 山にかかる日・月 tab)
  const places::summit& summit() const { return summit_; }
  void set_summit(places::summit summit) { summit_ = std::move(summit); }
  // The crossings of the summit in the month's year at the site (with its
  // HYOUKOU height), on the zone's clock.
  const almanac_alignments& alignments();
  // What `tovalin-cli align --year` writes for this site, zone, summit and
  // year in Japanese (text, csv, json, ics, html); and those bytes written
  // atomically to path, the message when they cannot be.
  std::string alignment_bytes(documents::file_format format);
  std::optional<std::string> export_alignments(documents::file_format format,
                                               const std::string& path);
  // The printed pages: the month, or each month of its year in the model's
  // range (12, but 10 in 1900 and 2 in 2100).
  std::vector<almanac_page> pages(almanac_span span);

  // --- files
  // What `tovalin-cli almanac` writes for this site, zone, span and the
  // columns() as --events (a calendar takes the events and phases among
  // them); throws std::runtime_error with the message when the span lies
  // outside the model's range.
  std::string file_bytes(documents::file_format format, almanac_span span);
  // file_bytes written atomically to path; the message when it cannot be.
  std::optional<std::string> export_file(documents::file_format format, almanac_span span,
                                         const std::string& path);
  // What `tovalin-cli koyomi --year` writes for the month's year in Japanese
  // (text, csv, json, ics, html); throws std::runtime_error with the
  // message for a year the summary does not cover.
  std::string koyomi_bytes(documents::file_format format);
  // koyomi_bytes written atomically to path; the message when it cannot be.
  std::optional<std::string> export_koyomi(documents::file_format format, const std::string& path);

 private:
  almanac::date_span dates_of(almanac_span span) const;
  documents::document month_document() const;
  void clamp_month();
  void forget_figures();

  std::vector<almanac_site> sites_;
  int site_index_ = 0;
  almanac::time_zone zone_;
  calendar_month month_;
  std::vector<day_event> events_;
  std::vector<calendar_column> calendar_columns_;
  bearing_form bearing_ = bearing_form::compact;
  std::function<TDateTime()> clock_;
  calendar::calendar_days calendar_;  // the years the rows have asked for

  std::optional<std::vector<almanac_row>> rows_;
  std::optional<almanac_chart> chart_;
  std::optional<almanac_koyomi> koyomi_;
  eclipse_year_cache eclipses_;
  eclipse_soon_cache eclipse_soon_;
  places::summit summit_ = default_summit();
  alignment_year_cache alignments_;
};

}  // namespace tovalin
