#pragma once
// The gazetteer's two sources made one list: Japan's municipalities
// (municipalities.h) and the GeoNames places of the world (place_index.h),
// a place held by both kept once as the municipality, ranked for the person
// asking.
//
// The order, first difference deciding:
// 1. Places in Japan before the others when Japan comes first (japan_first).
// 2. Whole names, then beginnings, then near misses (match_kind).
// 3. Size: 0 a designated city or a prefecture's seat, 1 a city, 2 one of
//    Tokyo's special wards, 3 a ward of a designated city, 4 a town, 5 a
//    village; a place of GeoNames by its population: 0 from 500,000 people,
//    1 from 50,000, 4 below.
// 4. A municipality before a GeoNames place of the same size.
// 5. Municipalities in the order of their codes (north to south: 府中市 of
//    Tokyo before 府中市 of Hiroshima); GeoNames places by population,
//    largest first; then by name.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "places/gazetteer.h"
#include "places/municipalities.h"
#include "places/place_index.h"

namespace tovalin::places {

// Japan's places come first when the query holds kana, kanji or full-width
// (or half-width katakana) characters, or when the language is Japanese.
bool japan_first(std::string_view query, std::string_view language);

// A GeoNames place of Japan lying within this of a municipality of the same
// name is that municipality: GeoNames puts a town at its centre, the
// municipalities' table at its office, and a merged town's centre can lie
// well away from the office.
inline constexpr double same_place_km = 25;

// The places of both sources for a parsed query, at most limit, in the
// order above: gazetteer::search's answer. country: the name of Japan shown
// for municipalities.
std::vector<place> search_both(const municipality_index& municipalities, const place_index& world,
                               const parsed_query& query, bool japan_comes_first,
                               const std::string& country, std::size_t limit);

// A place as a list shows it: a Japanese place with its prefecture in
// full-width brackets, 府中市（東京都）; any other place by its name.
std::string listed_name(const place& p);

}  // namespace tovalin::places
