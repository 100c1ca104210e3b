// The almanac browser's 山にかかる日・月: the year's crossings of the chosen
// summit as the tab lists them, their pictures, and the files, byte for
// byte `tovalin-cli align --year`.

#include "app/almanac_alignments.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "almanac/calendar.h"
#include "app/almanac_browser.h"
#include "documents/align_parts.h"
#include "documents/align_writers.h"
#include "documents/figure_text.h"
#include "ephemeris/time_argument.h"
#include "files/output_file.h"
#include "sites/sites_file_guard.h"
#include "text/date_text.h"
#include "text/number_text.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin {

namespace {

// The window's lists and files are in Japanese; the CSV and JSON writers take no language.
constexpr documents::language ja = documents::language::ja;
// Names the command, not the window, because the HTML page carries it and must match the command's
// bytes.
constexpr const char* align_generator = "tovalin-cli " TOVALIN_VERSION;

// A serial day count, so dates compare and step by one across month and year ends.
std::int32_t day_number(civil_date d) {
  return days_from_civil(d.year, d.month, d.day);
}

// Turns one crossing into the tab's texts and keeps the crossing itself, from which the date
// comparison and the picture are made later.
almanac_alignment row_of(const geodesy::alignment& a) {
  almanac_alignment row;
  const civil_date d = almanac::local_date(a.at);
  row.date_text =
      month_day_ja(d.month, d.day) + "（" + documents::weekday_name(almanac::weekday(d), ja) + "）";
  row.time = documents::clock_text(a.at) + documents::pass_mark(a.at.pass);
  row.body = documents::body_words(a.which, ja);
  row.event = documents::event_words(a.kind, ja);
  row.altitude = dot_decimals_signed(a.place.altitude, 3) + "°";
  row.azimuth = dot_decimals(a.place.azimuth, 3) + "°";
  row.offset = documents::offset_words(a, ja);
  row.diameters = dot_decimals_signed(a.offset_diameters, 2);
  // Semidiameter in degrees to diameter in arcminutes is 2 × 60 = 120: 0.27° gives 32.4′.
  row.diameter = dot_decimals(a.place.semidiameter * 120, 1) + "′";
  if (a.which == geodesy::body::moon) row.illuminated = dot_decimals(a.place.illuminated, 3);
  row.mark = documents::mark_words(a, ja);
  row.aligned = a.aligned;
  row.pearl = a.aligned && almanac::is_pearl(a);
  row.crossing = a;
  return row;
}

// Joins the inputs that decide a year's result. An input added to year_alignments must be added
// here too, or the cache would return the result for its old value.
std::string key_of(const almanac_site& site, const almanac::time_zone& zone, int year,
                   const places::summit& summit) {
  std::ostringstream key;
  // 17 significant digits tell any two doubles apart. With the stream's default of 6, longitudes
  // 135.50230 and 135.50234 would both read 135.502 and share a key.
  key.precision(17);
  key << site.where.name << '\n'
      << site.where.latitude << ' ' << site.where.longitude << ' ' << site.elevation_m << '\n'
      << zone.name() << '\n'
      << year << '\n'
      << summit.name << ' ' << summit.latitude << ' ' << summit.longitude << ' ' << summit.height_m;
  return key.str();
}

}  // namespace

places::summit default_summit() {
  const std::vector<places::summit> found = places::find_summits(places::default_summit_query, 1);
  // front() on an empty vector is undefined, so a search without a match gives a default summit.
  return found.empty() ? places::summit{} : found.front();
}

std::vector<places::summit> summits_named(std::string_view query) {
  return places::find_summits(query, 12);
}

// Searches once and derives the summary, notices and rows from that one span, so they agree with
// each other and with the exported files. The year is expected to lie in the model's range, 1900
// to 2100.
almanac_alignments year_alignments(const almanac_site& site, const almanac::time_zone& zone,
                                   int year, const places::summit& summit) {
  almanac::alignment_request r;
  r.site = {site.where.name, site.where.latitude, site.where.longitude, site.elevation_m};
  r.target = {summit.name, summit.latitude, summit.longitude, summit.height_m, true};
  r.zone = zone;
  // The model's range cuts 1900 and 2100 short.
  r.from = day_number(civil_date{year, 1, 1}) < day_number(model_first_date)
               ? model_first_date
               : civil_date{year, 1, 1};
  // The end is exclusive, the day after the last one searched: 2027 ends at 1 January 2028, while
  // 2100 ends at 1 March, one day after the model's last date. For 1900 the start above becomes 1
  // March.
  r.to = year == model_last_date.year ? civil_from_days(day_number(model_last_date) + 1)
                                      : civil_date{year + 1, 1, 1};
  almanac_alignments out;
  out.year = year;
  out.span = almanac::alignments_in(r);
  out.title =
      documents::site_title(site.where, ja) + " — " + std::to_string(year) + "年 山にかかる日・月";
  out.summary = documents::summit_summary(out.span, ja);
  out.credit = "山頂の位置と標高 出典：国土地理院";
  out.notices = documents::alignment_notices(out.span, ja);
  // Rows keep the order of the search, so row i is found[i].
  for (const geodesy::alignment& a : out.span.search.found) out.rows.push_back(row_of(a));
  return out;
}

// The reference points into the cache: a later call with other inputs replaces what it shows.
const almanac_alignments& alignment_year_cache::get(const almanac_site& site,
                                                    const almanac::time_zone& zone, int year,
                                                    const places::summit& summit) {
  const std::string key = key_of(site, zone, year, summit);
  if (!alignments_ || key != key_) {
    alignments_ = year_alignments(site, zone, year, summit);
    // Stored only after the computation succeeded; if that throws, the old result and its key
    // still belong together.
    key_ = key;
  }
  return *alignments_;
}

// Relies on rows being in time order. With alignments in rows 1 (10 January) and 4 (15 November),
// 1 March gives 4 and 1 December falls back to 1. Without an alignment the result is 0, even when
// there are no rows, so check for rows before using it as an index.
std::size_t first_shown_row(const almanac_alignments& year, civil_date today) {
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < year.rows.size(); ++i) {
    if (!year.rows[i].aligned) continue;
    if (!first) first = i;
    if (day_number(almanac::local_date(year.rows[i].crossing.at)) >= day_number(today)) return i;
  }
  return first.value_or(0);
}

documents::align_picture alignment_picture(const almanac_alignments& year, std::size_t row) {
  // at() throws std::out_of_range for a row outside the list.
  const geodesy::alignment& a = year.rows.at(row).crossing;
  return documents::make_align_picture(year.span, a, almanac::track_of(year.span, a));
}

// Only the year of the month shown counts, so paging within a year reuses the cached result.
// site_index_ must be a valid index here, as it is not checked.
const almanac_alignments& almanac_browser::alignments() {
  return alignments_.get(sites_[static_cast<std::size_t>(site_index_)], zone_, month_.year,
                         summit_);
}

// Writes from the same cached span the tab lists, at the span's own precision rather than the
// rows' rounded texts.
std::string almanac_browser::alignment_bytes(documents::file_format format) {
  const almanac::alignment_span& span = alignments().span;
  std::ostringstream out;
  switch (format) {
    case documents::file_format::csv:
      documents::write_alignments_csv(span, out);
      break;
    case documents::file_format::ics:
      documents::write_alignments_ics(span, ja, out);
      break;
    case documents::file_format::json:
      documents::write_alignments_json(span, out);
      break;
    case documents::file_format::html:
      documents::write_alignments_html(span, ja, align_generator, out);
      break;
    case documents::file_format::text:
      documents::write_alignments_text(span, ja, out);
      break;
  }
  return out.str();
}

std::optional<std::string> almanac_browser::export_alignments(documents::file_format format,
                                                              const std::string& path) {
  try {
    // The bytes are complete before write_output_file is called, so a failed computation never
    // reaches the path.
    write_output_file(path, alignment_bytes(format), window_sites_guard());
  } catch (const std::exception& e) {
    return std::string("書き出せませんでした: ") + e.what();
  }
  // Empty means success; otherwise the caller gets a message to show.
  return std::nullopt;
}

}  // namespace tovalin
