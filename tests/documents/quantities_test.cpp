// The table of the almanac's columns.

#include "documents/quantities.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tovalin::documents {
namespace {

TEST(Quantities, NamesAndMachineKeysAreUniqueAndFoundByName) {
  std::set<std::string> names, keys;
  // Names and keys go into separate sets shared by all rows, so a key repeated within one row or
  // across two fails, while a name may equal a key.
  for (const quantity_row& row : quantity_table) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    for (const char* key : row.keys) {
      // A null slot holds no key; building a std::string from it would be undefined behaviour.
      if (key != nullptr) {
        EXPECT_TRUE(keys.insert(key).second) << key;
      }
    }
    // Looking the name up again must lead back to the same row's id, so an empty result fails here
    // too.
    EXPECT_EQ(quantity_named(row.name), row.id);
    EXPECT_NE(std::string(row.definition.ja), "");
    EXPECT_NE(std::string(row.definition.en), "");
  }
  // The lookup is exact: a trailing space is not trimmed and case is not folded.
  EXPECT_FALSE(quantity_named("sunrise "));
  EXPECT_FALSE(quantity_named("Sunrise"));
  // This pins the separator, a comma and a space, and that civil_dusk directly follows civil_dawn.
  EXPECT_NE(quantity_names().find("civil_dawn, civil_dusk"), std::string::npos);
}

TEST(Quantities, EarlierCsvColumnsComeFirstInTheirOrder) {
  std::vector<std::string> first;
  // Flattens the keys into column order: by quantity first, then by slot within its row.
  for (const quantity q : default_data_quantities()) {
    for (const char* key : quantity_info(q).keys) {
      if (key != nullptr) first.push_back(key);
    }
  }
  // Only the first sixteen are compared, so columns may be appended after new_moon; a shorter list
  // would be padded with empty strings and fail.
  first.resize(16);
  const std::vector<std::string> earlier = {"dawn",
                                            "sunrise",
                                            "sunrise_bearing",
                                            "sunrise_azimuth",
                                            "sunset",
                                            "sunset_bearing",
                                            "sunset_azimuth",
                                            "dusk",
                                            "moonrise",
                                            "moonrise_bearing",
                                            "moonrise_azimuth",
                                            "moonset",
                                            "moonset_bearing",
                                            "moonset_azimuth",
                                            "moon_age_noon",
                                            "new_moon"};
  EXPECT_EQ(first, earlier);
}

TEST(Quantities, ColumnsAskForWhatFillsThem) {
  // The first two columns each need a day event, the third needs the moon but no event.
  const quantity columns[] = {quantity::sunrise_bearing, quantity::solar_transit_altitude,
                              quantity::illumination};
  const almanac::day_request r = request_for(columns);
  EXPECT_TRUE(r.events[static_cast<std::size_t>(day_event::sunrise)]);
  EXPECT_TRUE(r.events[static_cast<std::size_t>(day_event::solar_transit)]);
  EXPECT_FALSE(r.events[static_cast<std::size_t>(day_event::dawn)]);
  EXPECT_TRUE(r.moon);
  EXPECT_FALSE(r.phase);
  EXPECT_FALSE(r.day_length);
  // The twilights come on request only.
  const almanac::day_request data = request_for(default_data_quantities());
  EXPECT_TRUE(data.phase && data.day_length && data.moon);
  // Plain dawn differs: it is the first of the default columns.
  EXPECT_FALSE(data.events[static_cast<std::size_t>(day_event::civil_dawn)]);
}

}  // namespace
}  // namespace tovalin::documents
