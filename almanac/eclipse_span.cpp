/*
 * Answers a request for eclipses over a span of local dates. Each date becomes the TT Julian date
 * of its first instant in the request's zone, so the end date itself is excluded. When a count is
 * asked for, the filters run inside the search, so a rejected eclipse does not use up the count;
 * otherwise the span's entries are all built first and the unwanted ones erased afterwards.
 */
#include "almanac/eclipse_span.h"

#include <algorithm>

#include "almanac/calendar.h"

namespace tovalin::almanac {

namespace {

// The TT Julian date of a local date's first instant.
double start_tt(const time_zone& zone, civil_date date) {
  return moment_of(zone.day(date).start).jd_tt();
}

bool penumbral(const eclipses::any_eclipse& e) {
  return !e.solar && e.moon.type == eclipses::lunar_type::penumbral;
}

eclipse_span next_ones(eclipse_request r, const std::optional<eclipses::site>& where) {
  const double from = start_tt(r.zone, r.from);
  const double to = start_tt(r.zone, r.to);
  const auto keep = [&](const eclipses::any_eclipse& e) {
    if (!r.penumbral && penumbral(e)) return false;
    return !r.seen_only || !where || eclipses::seen_from(e, *where);
  };
  eclipse_span out{r, {}};
  // A negative count is raised to 0 first, since converting it to size_t would give a huge limit.
  for (const eclipses::any_eclipse& e :
       eclipses::next_eclipses(from, to, std::size_t(std::max(0, *r.next)), r.solar, r.lunar, keep))
    out.eclipses.push_back(entry_of(e, r.zone, where));
  // With the count reached, the span closes the day after the last eclipse found, which keeps `to`
  // exclusive; with fewer found, the requested end stands.
  if (!out.eclipses.empty() && int(out.eclipses.size()) == *r.next) {
    const civil_date last = local_date(out.eclipses.back().greatest);
    out.request.to = add_days(last, 1);
  }
  return out;
}

}  // namespace

eclipses::site eclipse_place(const eclipse_site& site) {
  return {site.latitude, site.longitude, site.elevation_m};
}

// Without a site, seen_only has no effect.
bool wanted(const eclipse_request& r, const eclipse_entry& e) {
  if (!r.penumbral && !e.solar && e.type == "penumbral") return false;
  return !r.seen_only || !r.site || (e.local && e.local->visible);
}

eclipse_span eclipses_in(const eclipse_request& r) {
  std::optional<eclipses::site> where;
  if (r.site) where = eclipse_place(*r.site);
  if (r.next) return next_ones(r, where);
  eclipse_span out{r, eclipse_entries(start_tt(r.zone, r.from), start_tt(r.zone, r.to), r.solar,
                                      r.lunar, r.zone, where)};
  std::erase_if(out.eclipses, [&r](const eclipse_entry& e) { return !wanted(r, e); });
  return out;
}

}  // namespace tovalin::almanac
