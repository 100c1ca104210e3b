#pragma once
// A gettext message catalogue (.mo file) read whole into a map: how the
// GeoNames data carries a place's name in other languages, keyed by its
// GeoNames id ("1860672" gives 鎌倉市 in the Japanese catalogue), a country
// by its ISO code ("JP") and a first-level division by both codes ("JP.19").

#include <string>
#include <string_view>
#include <unordered_map>

namespace tovalin::places {

using message_catalogue = std::unordered_map<std::string, std::string>;

// The messages of the .mo file at path, either byte order; an empty
// catalogue when the file is missing, unreadable or not a catalogue (the
// names then stay in English). Plural forms keep their first text.
message_catalogue read_catalogue(const std::string& path);

// The text for key, or empty when the catalogue has none.
std::string_view translation(const message_catalogue& catalogue, const std::string& key);

}  // namespace tovalin::places
