/*
 * Gathers the unrounded doubles computed for one date-time and site into a flat list of name and
 * value pairs. raw_figures sets the order: time argument and obliquity, the sun, the moon, then
 * sidereal time, moon phase, new moons and the day events. add_body appends the figures shared by
 * both bodies under a prefix, so the sun and moon entries keep the same suffixes in the same
 * order.
 */
#include "cli/raw.h"

#include <memory>

#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "ephemeris/time_argument.h"
#include "sky/coordinates.h"
#include "sky/day_events.h"
#include "sky/lunation.h"

namespace tovalin::cli {

namespace {

// The prefix brings its own dot: "moon." gives "moon.beta".
void add_body(std::vector<std::pair<std::string, double>>& out, const std::string& prefix,
              const astro& body, double latitude, double longitude) {
  const sky_position p = sky_position_of(body, latitude, longitude);
  out.emplace_back(prefix + "beta", p.ecliptic.beta);
  out.emplace_back(prefix + "lambda", p.ecliptic.lambda);
  out.emplace_back(prefix + "parallax", body.parallax());
  out.emplace_back(prefix + "horizon_altitude", body.horizon_altitude());
  out.emplace_back(prefix + "twilight_altitude", body.twilight_altitude());
  out.emplace_back(prefix + "delta", p.equatorial.delta);
  out.emplace_back(prefix + "alpha", p.equatorial.alpha);
  out.emplace_back(prefix + "hour_angle", p.hour_angle);
  out.emplace_back(prefix + "azimuth", p.azimuth);
  out.emplace_back(prefix + "altitude", p.altitude);
}

}  // namespace

std::vector<std::pair<std::string, double>> raw_figures(TDateTime now, double latitude,
                                                        double longitude) {
  std::vector<std::pair<std::string, double>> out;
  out.emplace_back("T", time_argument(now));
  out.emplace_back("obliquity", obliquity(now));
  // Kept in a variable because the distance, listed for the sun alone, is read after the shared
  // figures.
  const sun s(now);
  add_body(out, "sun.", s, latitude, longitude);
  out.emplace_back("sun.distance", s.distance());
  add_body(out, "moon.", moon(now), latitude, longitude);
  out.emplace_back("sidereal_time", sidereal_time(now, latitude, longitude));
  out.emplace_back("moon_phase", moon_phase(now));
  // Searched from an empty pair, as by the window's first refresh.
  new_moon_cache new_moons;
  out.emplace_back("moon_age", moon_age(new_moons, now));
  out.emplace_back("last_new_moon", last_new_moon(new_moons, now));
  out.emplace_back("next_new_moon", next_new_moon(new_moons, now));
  // As the window's panel: 0 for a day without the event.
  for (const day_event_row& e : window_events()) {
    const std::optional<day_event_result> found = find_day_event(e.event, now, latitude, longitude);
    // Each window event gets an entry, found or not, so the list keeps its length and order
    // whatever the date and site.
    out.emplace_back(e.name, found ? found->time : 0);
  }
  return out;
}

}  // namespace tovalin::cli
