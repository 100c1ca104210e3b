#include "places/geonames_data.h"

#include <geonames.h>

#include <stdexcept>

namespace tovalin::places {

namespace {

// A city as the library keeps it: id, name, admin1 code, state, country
// code, country, zone, population, latitude, longitude. The library's own
// getters translate through the process's locale; its fields read directly
// give the English names and the ids that the catalogues translate, the
// same under any locale.
constexpr const char* city_layout = "(sssssssudd)";

struct city_ref {
  GeonamesCity* city;
  ~city_ref() { geonames_city_free(city); }
};

}  // namespace

std::vector<geonames_city> read_geonames_cities() {
  const gint count = geonames_get_n_cities();
  std::vector<geonames_city> cities;
  cities.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (gint i = 0; i < count; ++i) {
    const city_ref ref{geonames_get_city(i)};
    if (ref.city == nullptr || !g_variant_is_of_type(ref.city, G_VARIANT_TYPE(city_layout))) {
      throw std::runtime_error(std::string("libgeonames: a city is not of the layout ") +
                               city_layout);
    }
    const gchar *id, *name, *admin1, *state, *country_code, *country, *zone;
    guint32 population = 0;
    gdouble latitude = 0, longitude = 0;
    g_variant_get(ref.city, "(&s&s&s&s&s&s&sudd)", &id, &name, &admin1, &state, &country_code,
                  &country, &zone, &population, &latitude, &longitude);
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
