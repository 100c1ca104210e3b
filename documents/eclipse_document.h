#pragma once
// The eclipses of a span as a document: computed once (eclipses/), every
// instant read on the zone's clock, then written by eclipse_writers.h.

#include <optional>
#include <string>
#include <vector>

#include "almanac/zone.h"
#include "documents/quantities.h"
#include "ephemeris/datetime.h"

namespace tovalin::documents {

// One instant of an eclipse: "P1", "U1", "greatest", "C1", "max"... with
// the body's geometric altitude and azimuth (degrees) at the site, when
// there is a site.
struct eclipse_moment {
  std::string name;
  almanac::zoned_instant at;
  double altitude = 0;
  double azimuth = 0;
};

struct local_eclipse {
  bool visible = false;                 // the body above the horizon at some moment
  std::vector<eclipse_moment> moments;  // in time order, the ones that occur
  double magnitude = 0;
  std::optional<double> obscuration;  // solar only
};

struct eclipse_entry {
  bool solar = true;
  std::string type;  // "total", "annular", "hybrid", "partial", "penumbral"
  almanac::zoned_instant greatest;
  // Solar: at greatest eclipse (see eclipses/solar.h). Lunar: umbral.
  double magnitude = 0;
  std::optional<double> penumbral_magnitude;  // lunar
  double gamma = 0;
  // Solar: the place of greatest eclipse, degrees north and east.
  double latitude = 0;
  double longitude = 0;
  // Lunar: the geocentric contacts, P1 to P4 as they occur.
  std::vector<eclipse_moment> contacts;
  // At the site; none when the document has no site or, for a solar
  // eclipse, when the site sees none of it.
  std::optional<local_eclipse> local;
};

struct eclipse_site {
  std::string name;  // empty for --lat/--lon
  double latitude = 0;
  double longitude = 0;
  double elevation_m = 0;
};

struct eclipse_request {
  std::optional<eclipse_site> site;
  almanac::time_zone zone{almanac::default_zone_name};
  civil_date from{};  // the zone's local dates, from <= date < to
  civil_date to{};
  bool solar = true;
  bool lunar = true;
};

struct eclipse_document {
  eclipse_request request;
  std::vector<eclipse_entry> eclipses;  // in time order
};

eclipse_document make_eclipse_document(const eclipse_request& request);

// The name of an eclipse type: "皆既日食" / "Total solar eclipse"...
std::string eclipse_title(const eclipse_entry& e, almanac::language lang);

}  // namespace tovalin::documents
