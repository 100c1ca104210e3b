/*
 * Searches towns and summits for a typed name, merges both into one ranked list, formats a match
 * as a line and copies a chosen one into the sites editor. Summits are reshaped into the
 * gazetteer's place type, so ranking and adding treat both alike; a present height is what marks a
 * summit. The list belongs to place_search and is rebuilt by each find, so a reference to one of
 * its matches does not outlast the next search.
 */
#include "app/place_search.h"

#include <algorithm>
#include <cmath>

#include "places/place_ranking.h"
#include "text/decimal.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

constexpr const char* ideographic_space = "\xE3\x80\x80";

// Degrees to 1e-8 (about a millimetre), as the towns' coordinates are given:
// the survey's seconds of arc make endless decimals.
double to_eight_decimals(double degrees) {
  // Rounds 35.360833333... to 35.36083333, which keeps the listed and typed texts short.
  return std::round(degrees * 1e8) / 1e8;
}

place_match summit_match(const places::summit& s) {
  places::place p;
  p.name = s.name;
  p.country = "日本";
  p.country_code = "JP";
  p.latitude = to_eight_decimals(s.latitude);
  p.longitude = to_eight_decimals(s.longitude);
  p.zone = "Asia/Tokyo";
  p.match = s.match;
  return {std::move(p), s.height_m, s.prefectures};
}

}  // namespace

const std::vector<place_match>& place_search::find(std::string_view text) {
  // Cleared first, so that a gazetteer search that throws leaves no matches of the previous text.
  matches_.clear();
  // Each source may fill the whole list by itself, so both are asked for the full number and the
  // cut comes after ranking.
  std::vector<places::place> towns = gazetteer_.search(text, shown);
  for (places::place& p : towns) matches_.push_back({std::move(p), std::nullopt, {}});
  for (const places::summit& s : places::find_summits(text, shown)) {
    matches_.push_back(summit_match(s));
  }
  // Each source keeps its near spellings for when it has nothing better;
  // together, only when neither has.
  const auto kind = [](const place_match& m) { return m.place.match; };
  const auto best =
      std::min_element(matches_.begin(), matches_.end(),
                       [&](const auto& a, const auto& b) { return kind(a) < kind(b); });
  // If a town matches only nearly and a summit by its beginning, the town is dropped. With near
  // matches alone, all stay.
  if (best != matches_.end() && kind(*best) != places::match_kind::near) {
    std::erase_if(matches_,
                  [&](const place_match& m) { return kind(m) == places::match_kind::near; });
  }
  // Must be stable: towns were added first, and within one kind this keeps them ahead of summits
  // and each source in its own order.
  std::stable_sort(matches_.begin(), matches_.end(),
                   [&](const place_match& a, const place_match& b) { return kind(a) < kind(b); });
  if (matches_.size() > shown) matches_.resize(shown);
  return matches_;
}

std::string place_search::line(const place_match& match) {
  const places::place& place = match.place;
  std::string text;
  if (match.height_m) {
    text = place.name + "（山 " + round_trip_text(*match.height_m) + " m・" + match.prefectures +
           "）" + ideographic_space;
  } else {
    text = places::listed_name(place) + ideographic_space;
    if (place.country_code != "JP") {
      if (!place.state.empty()) text += place.state + ", ";
      text += place.country + ideographic_space;
    }
  }
  return text + round_trip_text(place.latitude) + ", " + round_trip_text(place.longitude) +
         ideographic_space + place.zone;
}

int add_place(sites_editor& editor, const place_match& match, int at) {
  const places::place& place = match.place;
  const int row = editor.add();
  editor.set_text(row, site_field::name, place.name);
  editor.set_text(row, site_field::latitude, round_trip_text(place.latitude));
  editor.set_text(row, site_field::longitude, round_trip_text(place.longitude));
  editor.set_text(row, site_field::zone, place.zone);
  if (match.height_m) editor.set_text(row, site_field::elevation, round_trip_text(*match.height_m));
  // The move takes a distance, not a target: a site added at row 5 and wanted at row 2 moves by
  // -3.
  return at < 0 ? row : editor.move(row, at - row);
}

}  // namespace tovalin
