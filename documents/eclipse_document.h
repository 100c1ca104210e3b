#pragma once
// The eclipses of a span as a document: computed once (eclipses/), every
// instant read on the zone's clock, then written by eclipse_writers.h.

#include <optional>
#include <string>
#include <vector>

#include "almanac/eclipse_entry.h"
#include "almanac/zone.h"
#include "documents/quantities.h"
#include "ephemeris/datetime.h"

namespace tovalin::documents {

// The entries are the almanac's (almanac/eclipse_entry.h).
using almanac::eclipse_entry;
using almanac::eclipse_moment;
using almanac::local_eclipse;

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

// The text in the document's language: `ja` for Japanese, else `en`.
inline const char* pick(almanac::language lang, const char* ja, const char* en) {
  return lang == almanac::language::ja ? ja : en;
}

}  // namespace tovalin::documents
