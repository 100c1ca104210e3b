#pragma once
// The cities of the GeoNames data compiled into Debian's libgeonames0: every
// populated place of 15,000 people or more (24,361 in version 0.3.0), with
// their names in English. The only file that sees the library.

#include <cstdint>
#include <string>
#include <vector>

namespace tovalin::places {

struct geonames_city {
  std::string id;            // the GeoNames id, the key of its translations
  std::string name;          // in English, accents kept ("Ōsaka")
  std::string state_key;     // country and first-level division codes: "JP.19"
  std::string state;         // in English ("Kanagawa"); may be empty
  std::string country_code;  // ISO 3166-1 alpha-2: "JP"
  std::string country;       // in English ("Japan")
  std::string zone;          // IANA time zone: "Asia/Tokyo"
  std::uint32_t population = 0;
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

// Every city of the library, in its order. Throws std::runtime_error when
// the library holds its cities in a layout this code does not know (a
// newer library: the tests say so at once). Read from the user's cache
// when it holds this library's (places/geonames_cache.h), else from the
// library, then kept there.
std::vector<geonames_city> read_geonames_cities();

// What identifies the library's data (file_stamp of its file); "" when it
// cannot be read.
std::string geonames_stamp();

// The same, always from the library.
std::vector<geonames_city> read_library_cities();

// Where the library's translations lie: <dir>/<language>/LC_MESSAGES/geonames.mo
// (Debian's libgeonames-common).
inline constexpr const char* default_catalogue_dir = "/usr/share/locale";

}  // namespace tovalin::places
