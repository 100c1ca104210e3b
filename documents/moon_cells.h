#pragma once
// The cells of the moon's distance, its perigee and apogee and the day's
// eclipse (quantity_kind moon_distance, moon_diameter, apsis, eclipse) in
// each output, as table_cells.h lays the others out.

#include <string>
#include <vector>

#include "almanac/day.h"
#include "documents/quantities.h"

namespace tovalin::documents {

// Whether the column is one of these.
bool is_moon_column(quantity q);

// The text table's cell: "384401" km, "31.6" arcminutes, "05:12:33 357012
// km", "皆既月食 18:49:47 20:33:40 22:17:31 1.151" (start, maximum, end at
// the site and the magnitude), or "皆既日食 見えない"; empty when the day
// has none.
std::string moon_text(const almanac::day_record& day, quantity q, language lang);

// The CSV keys: the column's, or for the eclipse its title, the local
// start, maximum and end (ISO 8601 with the offset: an eclipse's contacts
// may fall on the day before or after), magnitude and visibility.
std::vector<const char*> moon_csv_keys(quantity q);
std::vector<std::string> moon_csv(const almanac::day_record& day, quantity q, language lang);

// JSON values, one per key: kilometres as whole numbers, arcminutes to 3
// decimals, times ISO 8601, the eclipse as the object of `tovalin-cli
// eclipses --format json`; null when the day has none.
std::vector<std::string> moon_json(const almanac::day_record& day, quantity q);

// The text of an eclipse at the site: start, maximum and end (hh:mm:ss on
// the zone's clock), the magnitude, or "見えない" / "not visible".
std::string eclipse_local_text(const almanac::eclipse_entry& e, language lang);

}  // namespace tovalin::documents
