#include "places/geonames_data.h"

#include "places/geonames_cache.h"

#include <dlfcn.h>
#include <geonames.h>

#include <stdexcept>

#if !defined(TOVALIN_GEONAMES_LIBRARY) || !defined(TOVALIN_GEONAMES_FILE)
#error "TOVALIN_GEONAMES_LIBRARY must name libgeonames' soname, TOVALIN_GEONAMES_FILE its file"
#endif

namespace tovalin::places {

namespace {

// A city as the library keeps it: id, name, admin1 code, state, country
// code, country, zone, population, latitude, longitude. The library's own
// getters translate through the process's locale; its fields read directly
// give the English names and the ids that the catalogues translate, the
// same under any locale.
constexpr const char* city_layout = "(sssssssudd)";

// The library and GLib (which it brings) are opened at the first read, not
// linked: GLib, GIO and theirs cost every start of a program some
// milliseconds, and only a search of places needs them. The handle is never
// closed: GLib does not support being unloaded.
struct geonames_library {
  decltype(&geonames_get_n_cities) n_cities = nullptr;
  decltype(&geonames_get_city) city = nullptr;
  decltype(&geonames_city_free) city_free = nullptr;
  decltype(&g_variant_is_of_type) is_of_type = nullptr;
  decltype(&g_variant_get) get = nullptr;
};

template <typename Function>
void bind(void* handle, Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) {
    throw std::runtime_error(std::string(TOVALIN_GEONAMES_LIBRARY) + " has no " + name +
                             " (a version this program does not know)");
  }
}

geonames_library open_library() {
  void* handle = dlopen(TOVALIN_GEONAMES_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw std::runtime_error(std::string("the gazetteer needs libgeonames0: ") +
                             (why != nullptr ? why : TOVALIN_GEONAMES_LIBRARY));
  }
  geonames_library l;
  bind(handle, l.n_cities, "geonames_get_n_cities");
  bind(handle, l.city, "geonames_get_city");
  bind(handle, l.city_free, "geonames_city_free");
  bind(handle, l.is_of_type, "g_variant_is_of_type");
  bind(handle, l.get, "g_variant_get");
  return l;
}

const geonames_library& library() {
  static const geonames_library l = open_library();  // a failure is retried next time
  return l;
}

struct city_ref {
  const geonames_library& library;
  GeonamesCity* city;
  ~city_ref() { library.city_free(city); }
};

}  // namespace

std::vector<geonames_city> read_geonames_cities() {
  const std::string cache = geonames_cache_path();
  const std::string stamp = geonames_stamp();
  if (auto cached = read_cached_cities(cache, stamp)) return std::move(*cached);
  std::vector<geonames_city> cities = read_library_cities();
  write_cached_cities(cache, stamp, cities);
  return cities;
}

std::string geonames_stamp() {
  return file_stamp(TOVALIN_GEONAMES_FILE);
}

std::vector<geonames_city> read_library_cities() {
  const geonames_library& l = library();
  const gint count = l.n_cities();
  // A GVariantType is its type string; G_VARIANT_TYPE would link GLib.
  const auto* layout = reinterpret_cast<const GVariantType*>(city_layout);
  std::vector<geonames_city> cities;
  cities.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (gint i = 0; i < count; ++i) {
    const city_ref ref{l, l.city(i)};
    if (ref.city == nullptr || !l.is_of_type(ref.city, layout)) {
      throw std::runtime_error(std::string("libgeonames: a city is not of the layout ") +
                               city_layout);
    }
    const gchar *id, *name, *admin1, *state, *country_code, *country, *zone;
    guint32 population = 0;
    gdouble latitude = 0, longitude = 0;
    l.get(ref.city, "(&s&s&s&s&s&s&sudd)", &id, &name, &admin1, &state, &country_code, &country,
          &zone, &population, &latitude, &longitude);
    geonames_city c;
    c.id = id;
    c.name = name;
    c.state_key = std::string(country_code) + "." + admin1;
    c.state = state;
    c.country_code = country_code;
    c.country = country;
    c.zone = zone;
    c.population = population;
    c.latitude = latitude;
    c.longitude = longitude;
    cities.push_back(std::move(c));
  }
  return cities;
}

}  // namespace tovalin::places
