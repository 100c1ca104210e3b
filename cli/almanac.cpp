#include "cli/almanac.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/clock.h"
#include "cli/almanac_stream.h"
#include "cli/output.h"
#include "cli/session.h"
#include "cli/shared_options.h"
#include "documents/formats.h"
#include "ephemeris/time_argument.h"
#include "sites/ini_file.h"
#include "sites/site_entry.h"
#include "text/terminal_text.h"

#ifndef TOVALIN_VERSION
#error "TOVALIN_VERSION must name the project's version"
#endif

namespace tovalin::cli {

namespace {

using documents::language;

// The zone of a site: --tz, the site's TZ= key in the sites file read
// (`key`, empty when absent), or the window's.
almanac::time_zone zone_of(const options& o, const std::string& key,
                           const std::string& key_source) {
  std::string name = almanac::default_zone_name;
  std::string source = "--tz";
  if (o.tz) {
    name = *o.tz;
  } else if (!key.empty()) {
    name = key;
    source = key_source;
  }
  return zone_named(name, source);
}

// The site the options choose, exactly as the window would take it.
almanac_site chosen_site(const options& o, const sites_lookup& lookup,
                         std::vector<std::string>& notes, std::string& sites_path) {
  tool_site chosen = choose_site(o, lookup);
  notes = std::move(chosen.notes);
  sites_path = chosen.sites_path;
  return computing_site(chosen);
}

// Every site of the sites file, in its order, as the window reads each.
std::vector<almanac_site> every_site(const options& o, const sites_lookup& lookup,
                                     std::vector<std::string>& notes, std::string& sites_path) {
  sites_path = sites_to_read(o, lookup, notes).path;
  const std::vector<site_entry> entries = list_sites(ini_file(sites_path));
  if (entries.empty()) {
    throw usage_error(sites_path + " holds no site: add one with tovalin-cli sites add");
  }
  std::vector<almanac_site> sites;
  for (const site_entry& e : entries) {
    for (std::string& warning : coordinate_warnings(e, sites_path)) {
      notes.push_back(std::move(warning));
    }
    sites.push_back(almanac_site_of(e));
  }
  return sites;
}

// The columns of the format: --events (a calendar takes its events), else
// the format's defaults.
std::vector<documents::quantity> columns_of(const options& o) {
  return o.events ? documents::columns_for(o.format, *o.events)
                  : documents::default_columns(o.format);
}

almanac::date_span span_of(const options& o, civil_date today) {
  if (o.month) return almanac::month_span(o.month->year, o.month->month);
  if (o.year) return almanac::year_span(*o.year);
  return {o.from.value_or(today), o.days};
}

// Every local day of the span must lie in the model's range in this zone.
void check_model_range(const almanac::time_zone& zone, const almanac::date_span& span) {
  for (const civil_date d : {span.first, almanac::last_date(span)}) {
    if (!almanac::in_model_range(zone.day(d))) {
      throw usage_error(zone.name() + ": the local day " + almanac::iso_date(d) +
                        " reaches outside " + model_dates_text() + " (Japan time)");
    }
  }
}

// What the options ask for, checked before anything is computed: the sites,
// each one's zone, the dates and the columns.
struct almanac_plan {
  std::vector<almanac_site> sites;
  std::vector<almanac::time_zone> zones;
  almanac::date_span span;
  std::vector<documents::quantity> columns;
  std::string sites_path;  // the sites file read; empty for --lat and --lon
  std::vector<std::string> notes;
};

almanac_plan plan_almanac(const options& o, const sites_lookup& lookup, TDateTime now) {
  almanac_plan plan;
  plan.sites = o.all_sites
                   ? every_site(o, lookup, plan.notes, plan.sites_path)
                   : std::vector<almanac_site>{chosen_site(o, lookup, plan.notes, plan.sites_path)};
  for (const almanac_site& s : plan.sites) {
    plan.zones.push_back(
        zone_of(o, s.zone_key, plan.sites_path + " [" + s.where.name + "] " + zone_key));
  }
  // Every site gets the same dates: "today" is the first site's.
  plan.span = span_of(o, almanac::local_date(plan.zones.front().at(now)));
  const almanac::date_span& span = plan.span;
  if (!o.from && !o.month && !o.year) check_span_end("--days", almanac::last_date(span));
  for (const almanac::time_zone& zone : plan.zones) check_model_range(zone, span);
  plan.columns = columns_of(o);
  return plan;
}

documents::document document_of(const options& o, const almanac_plan& plan, std::size_t i) {
  return documents::make_document(plan.sites[i].where, plan.zones[i], plan.span, plan.columns,
                                  o.lang,
                                  {.year_chart = documents::format_info(o.format).year_chart_page});
}

// What a writer's head needs of a site before its days are written: the
// document without days, or with `conventions` only the days beside a
// change of the zone's offset (where a repeated hour can be shown), each
// computed alone. Every other day reads its clock once, so the head's
// conventions come out as the whole document's at the cost of a few days a
// year.
documents::document head_of(const options& o, const almanac_plan& plan, std::size_t i,
                            bool conventions) {
  const almanac::time_zone& zone = plan.zones[i];
  documents::document head{plan.sites[i].where, zone, plan.span, plan.columns, o.lang, {}, {}};
  if (!conventions) return head;
  const std::vector<civil_date> dates = almanac::dates_of(plan.span);
  std::int32_t offset = zone.day(dates.front()).start.utc_offset_s;
  bool changed_before = false;
  for (std::size_t d = 0; d < dates.size(); ++d) {
    const std::int32_t next = zone.day(almanac::add_days(dates[d], 1)).start.utc_offset_s;
    const bool changes = next != offset;
    if (changes || changed_before) {
      const documents::document day =
          documents::make_document(plan.sites[i].where, zone, {dates[d], 1}, plan.columns, o.lang);
      if (!day.days.empty()) head.days.push_back(day.days.front());  // none for a skipped date
    }
    changed_before = changes;
    offset = next;
  }
  return head;
}

}  // namespace

std::vector<documents::document> almanac_documents(const options& o, const sites_lookup& lookup,
                                                   TDateTime now, std::vector<std::string>* notes) {
  const almanac_plan plan = plan_almanac(o, lookup, now);
  if (notes != nullptr) *notes = plan.notes;
  std::vector<documents::document> docs;
  for (std::size_t i = 0; i < plan.sites.size(); ++i) docs.push_back(document_of(o, plan, i));
  return docs;
}

// One site's document at a time, from computing to writing, so that memory
// grows with the number of sites only by their heads (names, places, zones
// and for JSON a few days); a file named by -o is replaced
// only once the last site is written.
int run_almanac(const options& o, const sites_lookup& lookup, std::ostream& out,
                std::ostream& err) {
  documents::render_context context;
  context.bom = o.bom;
  context.alarm_minutes = o.alarm_minutes;
  context.generator = std::string("tovalin-cli ") + TOVALIN_VERSION;
  context.now = japan_clock_now();
  context.site_column = o.all_sites;
  const almanac_plan plan = plan_almanac(o, lookup, *context.now);
  for (const std::string& note : plan.notes)
    err << "tovalin-cli: " << terminal_safe_lines(note) << '\n';
  output_sink sink(o.output_file, out, sites_kept_from_output(lookup, plan.sites_path));
  almanac_stream stream(o.format, context, [&sink](std::string_view part) { sink.write(part); });
  {
    std::vector<documents::document> heads;
    for (std::size_t i = 0; i < plan.sites.size(); ++i)
      heads.push_back(head_of(o, plan, i, stream.head_reads_days()));
    stream.begin(heads);
  }
  for (std::size_t i = 0; i < plan.sites.size(); ++i) stream.add(document_of(o, plan, i));
  stream.finish();
  sink.commit();
  return 0;
}

}  // namespace tovalin::cli
