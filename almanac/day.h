#pragma once
// What the almanac computes for one site and one local day: the record every
// face (text, CSV, JSON, calendar, printed page, window) renders.

#include <array>
#include <optional>
#include <string>

#include "almanac/eclipse_entry.h"
#include "almanac/zone.h"
#include "calendar/calendar_day.h"
#include "sky/day_events.h"

namespace tovalin::almanac {

// An event that a search found in the day.
struct found_event {
  zoned_instant at;
  // Where the body stands at that instant, computed from the same evaluation
  // of its position as the search's last step: the azimuth, degrees from north
  // through east in [0, 360) (a rise's or a set's bearing, exactly the
  // window's for Asia/Tokyo), and the geometric altitude of its centre,
  // degrees in [-90, 90], without refraction (the transit altitude).
  double azimuth = 0;
  double altitude = 0;
};

// The four principal phases, in the order they follow each other.
enum class principal_phase { new_moon, first_quarter, full_moon, last_quarter };

// The elongation (the moon's ecliptic longitude minus the sun's) of each
// phase, degrees: 0, 90, 180, 270.
double phase_elongation(principal_phase phase);

struct phase_event {
  principal_phase phase;
  // The instant of the precise ephemeris (calendar/lunar_phases.h), to the
  // millisecond: the one the lunisolar calendar begins its months with.
  zoned_instant at;
};

// The Japanese calendar of a day: that of the JST date equal to the local
// civil date, whatever the zone (the calendar is Japan's).
struct calendar_of_day {
  calendar::calendar_day jst;
  // The solar term's instant (jst.term) read on the document's zone, whose
  // local date may be the day before or after the row's.
  std::optional<zoned_instant> term_at;
};

// The moon at the day's local noon, on the clock window's model (whose new
// moons lie within two minutes of the precise ones of phase_event).
struct moon_at_noon {
  // Days since the last new moon, as the window counts the age (its
  // stepped search, to the second): [0, about 29.8).
  double age_days = 0;
  // The model's elongation, degrees in [0, 360).
  double elongation = 0;
  // The illuminated fraction of the disk, (1 - cos E) / 2 from the
  // elongation E: 0 new, 0.5 at the quarters, 1 full.
  double illuminated_fraction = 0;
  // E below 180 degrees: the moon waxes, its bright limb turned toward the
  // sun, west of it (on the right as seen from the northern hemisphere).
  bool waxing = true;
};

// The moon's distance at the day's local noon, on the precise ephemeris
// (eclipses/moon_distance.h).
struct moon_distance_at_noon {
  double distance_km = 0;   // geocentric, centre to centre: about 356 000 to 407 000
  double diameter_deg = 0;  // apparent, from the Earth's centre: about 0.49 to 0.56
};

// A perigee or an apogee: the distance's least or greatest value.
struct apsis_event {
  zoned_instant at;
  double distance_km = 0;
};

// One local day at one site. Members that were not asked for (see
// day_request) are left empty, exactly as missing events are.
struct day_record {
  local_day day;
  // Indexed by day_event (sky/day_events.h). Empty when the day holds no
  // such event (a crossing in the asked direction) or it was not asked for.
  // Only the first event of each kind in a day is kept.
  std::array<std::optional<found_event>, day_event_table.size()> events;
  // Seconds during which the sun's centre stands above its sunrise altitude
  // (horizon_altitude) within the local day, every rise and set of the day
  // counted: 0 in polar night, the day's whole length in polar day (86400 on
  // a day of 24 hours).
  std::optional<double> day_length_s;
  std::optional<moon_at_noon> moon;
  // The principal phase that falls within the day; at most one can (they
  // are six days or more apart).
  std::optional<phase_event> phase;
  std::optional<calendar_of_day> calendar;
  std::optional<moon_distance_at_noon> moon_distance;
  // The perigee and the apogee within the day (at most one of each: they
  // are 12 days or more apart).
  std::optional<apsis_event> perigee;
  std::optional<apsis_event> apogee;
  // The eclipse whose greatest eclipse falls within the day, with its local
  // circumstances at the site (elevation 0); at most one can.
  std::optional<eclipse_entry> eclipse;

  const std::optional<found_event>& operator[](day_event e) const {
    return events[static_cast<std::size_t>(e)];
  }
};

// What to compute for each day.
struct day_request {
  std::array<bool, day_event_table.size()> events{};  // indexed by day_event
  bool day_length = false;
  bool moon = false;
  bool phase = false;
  bool calendar = false;
  bool moon_distance = false;
  bool apsides = false;
  bool eclipse = false;

  // The window's six events; everything.
  static day_request window_panel();
  static day_request everything();
};

// The site an almanac is for, named as the user named it.
struct site {
  std::string name;      // the sites file's section, or the coordinates as given
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

}  // namespace tovalin::almanac
