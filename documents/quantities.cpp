/*
 * Looks up columns in quantity_table by id or name, supplies the default column sets, and works
 * out what has to be computed for a chosen set. request_for takes each column's kind from
 * quantity_info and switches on the matching part of a day_request; is_calendar_column asks it
 * about a single column. The tables are only read here, so the calls don't affect one another.
 */
#include "documents/quantities.h"

namespace tovalin::documents {

namespace {

using enum quantity;

constexpr quantity text_defaults[] = {dawn,       sunrise,  solar_transit, sunset,   dusk,
                                      day_length, moonrise, moonset,       moon_age, phase};
// Holds all of text_defaults in another order, and adds bearings, transit details and the calendar
// columns. Perigee and apogee are in neither list, so they appear only when asked for.
constexpr quantity data_defaults[] = {dawn,
                                      sunrise,
                                      sunrise_bearing,
                                      sunset,
                                      sunset_bearing,
                                      dusk,
                                      moonrise,
                                      moonrise_bearing,
                                      moonset,
                                      moonset_bearing,
                                      moon_age,
                                      new_moon,
                                      solar_transit,
                                      solar_transit_altitude,
                                      moon_transit,
                                      day_length,
                                      illumination,
                                      phase,
                                      holiday,
                                      solar_term,
                                      seasonal_day,
                                      lunisolar,
                                      rokuyo,
                                      stem_branch};

}  // namespace

const quantity_row& quantity_info(quantity q) {
  // The enumerator's value is the index, so the table's rows must stand in the order of the
  // enumerators; a row out of place would describe the wrong column. q must be one of the table's
  // ids.
  return quantity_table[static_cast<std::size_t>(q)];
}

// Compares whole names with case significant, and gives nullopt for a name that no row has.
std::optional<quantity> quantity_named(std::string_view name) {
  for (const quantity_row& row : quantity_table) {
    if (name == row.name) return row.id;
  }
  return std::nullopt;
}

std::string quantity_names() {
  std::string names;
  for (const quantity_row& row : quantity_table) {
    if (!names.empty()) names += ", ";
    names += row.name;
  }
  return names;
}

// The span refers to a constant array that lasts for the whole program, so it may be kept.
std::span<const quantity> default_text_quantities() {
  return text_defaults;
}

std::span<const quantity> default_data_quantities() {
  return data_defaults;
}

bool is_calendar_column(quantity q) {
  // Asking request_for keeps the list of calendar kinds in one place, its switch. The span over
  // the parameter is used only during this call.
  return request_for(std::span(&q, 1)).calendar;
}

almanac::day_request request_for(std::span<const quantity> columns) {
  using kind = quantity_kind;
  // Flags are only ever switched on, so the order of the columns and repeats among them make no
  // difference, and no columns leave the request at its defaults.
  almanac::day_request request;
  for (const quantity q : columns) {
    const quantity_row& row = quantity_info(q);
    // With no default label, compilers can warn when a new kind lacks a case.
    switch (row.kind) {
      case kind::event_time:
      case kind::bearing:
      case kind::transit_altitude:
        // A bearing or transit altitude belongs to an event, so it asks for the same event as the
        // time column does; asking for both sets one flag twice.
        request.events[static_cast<std::size_t>(row.event)] = true;
        break;
      case kind::day_length:
        request.day_length = true;
        break;
      case kind::moon_age:
      case kind::illumination:
        request.moon = true;
        break;
      case kind::phase:
      case kind::new_moon:
        request.phase = true;
        break;
      case kind::holiday:
      case kind::solar_term:
      case kind::seasonal_days:
      case kind::lunisolar:
      case kind::rokuyo:
      case kind::stem_branch:
        request.calendar = true;
        break;
      case kind::moon_distance:
      case kind::moon_diameter:
        request.moon_distance = true;
        break;
      case kind::apsis:
        request.apsides = true;
        break;
      case kind::eclipse:
        request.eclipse = true;
        break;
    }
  }
  return request;
}

}  // namespace tovalin::documents
