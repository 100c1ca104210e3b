/*
 * Turns the keys of a section into a site_entry. The readings are stored with their faults, so
 * that a check can still report them; a default takes the place of a value only when one of the
 * "used" methods is asked.
 */
#include "sites/site_entry.h"

#include "sites/site_list.h"
#include "sites/site_schema.h"

namespace tovalin {

namespace {

// The number read, out of range or not; the default for anything else.
double used(const number_reading& reading, double default_value) {
  const bool number =
      reading.status == value_status::ok || reading.status == value_status::out_of_range;
  return number ? reading.value : default_value;
}

}  // namespace

double site_entry::latitude_used() const {
  return used(latitude, site_schema::default_latitude);
}

double site_entry::longitude_used() const {
  return used(longitude, site_schema::default_longitude);
}

double site_entry::elevation_used() const {
  return used(elevation, site_schema::default_elevation);
}

site_entry read_site(const ini_file& file, std::string_view name) {
  site_entry site;
  // Kept as the caller spells it, which may differ in ASCII case from the header in the file.
  site.name = name;
  site.latitude = file.read_number(name, site_schema::latitude_key, site_schema::latitude_min,
                                   site_schema::latitude_max);
  site.longitude = file.read_number(name, site_schema::longitude_key, site_schema::longitude_min,
                                    site_schema::longitude_max);
  site.zone = file.read_string(name, zone_key);
  site.elevation = file.read_number(name, site_schema::elevation_key, site_schema::elevation_min,
                                    site_schema::elevation_max);
  return site;
}

std::vector<site_entry> list_sites(const ini_file& file) {
  std::vector<site_entry> sites;
  // The names come from site_names, so an entry's place in the result is the position that INDEX
  // counts.
  for (const std::string& name : site_names(file)) sites.push_back(read_site(file, name));
  return sites;
}

}  // namespace tovalin
