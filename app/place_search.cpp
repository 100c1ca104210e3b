#include "app/place_search.h"

#include "places/place_ranking.h"
#include "text/decimal.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

constexpr const char* ideographic_space = "\xE3\x80\x80";

}  // namespace

const std::vector<places::place>& place_search::find(std::string_view text) {
  matches_.clear();
  matches_ = gazetteer_.search(text, shown);
  return matches_;
}

std::string place_search::line(const places::place& place) {
  std::string text = places::listed_name(place) + ideographic_space;
  if (place.country_code != "JP") {
    if (!place.state.empty()) text += place.state + ", ";
    text += place.country + ideographic_space;
  }
  return text + round_trip_text(place.latitude) + ", " + round_trip_text(place.longitude) +
         ideographic_space + place.zone;
}

int add_place(sites_editor& editor, const places::place& place, int at) {
  const int row = editor.add();
  editor.set_text(row, site_field::name, place.name);
  editor.set_text(row, site_field::latitude, round_trip_text(place.latitude));
  editor.set_text(row, site_field::longitude, round_trip_text(place.longitude));
  editor.set_text(row, site_field::zone, place.zone);
  return at < 0 ? row : editor.move(row, at - row);
}

}  // namespace tovalin
