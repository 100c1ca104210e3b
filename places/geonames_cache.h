#pragma once
// The GeoNames cities kept in one file of the user's cache, so that a search
// after the first reads them in a few milliseconds instead of taking them
// from libgeonames one by one (over a hundred). The file is keyed by the
// library file's size and modification time: a new library rebuilds it.
// Nothing here fails: a cache that cannot be read or written is not used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/geonames_data.h"

namespace tovalin::places {

// $XDG_CACHE_HOME/tovalin, else ~/.cache/tovalin; empty when neither is set
// (or they are relative).
std::string cache_folder();

// cache_folder()/geonames-cities.bin; empty without a cache folder.
std::string geonames_cache_path();

// What identifies a file's content (the library's data, a program): its
// size, modification time and path, "" when it cannot be read.
std::string file_stamp(const std::string& path);

// Replaces the file at path by bytes atomically, making its folders first;
// false when it cannot.
bool write_cache_file(const std::string& path, std::string_view bytes);

// The cities kept at path under that stamp; nullopt when there are none,
// another stamp, or the file is damaged in any way.
std::optional<std::vector<geonames_city>> read_cached_cities(const std::string& path,
                                                             const std::string& stamp);

// Keeps the cities at path under the stamp, replacing the file atomically;
// false when it cannot.
bool write_cached_cities(const std::string& path, const std::string& stamp,
                         const std::vector<geonames_city>& cities);

}  // namespace tovalin::places
