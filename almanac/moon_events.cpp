/*
 * Keeps the apsides and eclipses of one searched span and hands them to the days that contain
 * them. A day outside the span triggers a search of its own, which replaces what was kept.
 */
#include "almanac/moon_events.h"

#include "ephemeris/time_argument.h"

namespace tovalin::almanac {

// The height is set to 0, so local circumstances are worked out at sea level.
moon_events::moon_events(const site& where) : site_{where.latitude, where.longitude, 0} {}

// Only what the request asks for is searched, and fill does not search again within the span, so
// both need the same request and zone.
void moon_events::cover(double from, double to, const day_request& request, const time_zone& zone) {
  from_ = from;
  to_ = to;
  apsides_.clear();
  eclipses_.clear();
  if (request.apsides) apsides_ = eclipses::apsides(from, to);
  if (request.eclipse) eclipses_ = eclipse_entries(from, to, true, true, zone, site_);
}

void moon_events::fill(day_record& r, const day_request& request, const time_zone& zone) {
  // A day without length holds no events.
  if (r.day.length_ms <= 0) return;
  const double first = moment_of(r.day.start).jd_tt();
  const double end = first + static_cast<double>(r.day.length_ms) / ms_per_day;
  if (request.moon_distance) {
    const double noon = moment_of(r.day.noon).jd_tt();
    r.moon_distance =
        moon_distance_at_noon{eclipses::moon_distance_km(noon), eclipses::moon_diameter_deg(noon)};
  }
  if (!request.apsides && !request.eclipse) return;
  if (first < from_ || end > to_) cover(first, end, request, zone);
  for (const eclipses::apsis& a : apsides_) {
    // Half-open, so an event exactly at midnight belongs to the day it begins.
    if (a.jd_tt < first || a.jd_tt >= end) continue;
    (a.perigee ? r.perigee : r.apogee) =
        apsis_event{zone.at(time::moment::from_jd_tt(a.jd_tt)), a.distance_km};
  }
  for (const eclipse_entry& e : eclipses_) {
    const double at = moment_of(e.greatest).jd_tt();
    if (at >= first && at < end) r.eclipse = e;
  }
}

}  // namespace tovalin::almanac
