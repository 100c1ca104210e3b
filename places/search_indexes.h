#pragma once
// The gazetteer's two indexes, built from the data or taken from one file of
// the user's cache, $XDG_CACHE_HOME/tovalin/place-index-<program>-<language>
// .bin: a search after the first then reads a few megabytes instead of
// building 100,000 keys (a hundred milliseconds). The file is written atomically by
// the files' one writer and stamped with what the indexes are made of: this
// program's file, libgeonames' file and the catalogues read (size and
// modification time). A file of another stamp, or damaged, truncated or not
// ours in any way, is not used and is replaced; a cache that cannot be
// written only makes every search build the indexes.

#include <memory>
#include <optional>
#include <string>

#include "files/file_image.h"
#include "places/municipalities.h"
#include "places/place_index.h"

namespace tovalin::places {

struct search_indexes {
  file_image file;  // the bytes read from the cache, which the indexes see; none when built
  std::unique_ptr<place_index> world;
  // nullptr: the program's own, japanese_municipalities().
  std::unique_ptr<municipality_index> municipalities;

  const municipality_index& japan() const;
};

// Whether language is code or one of its variants ("ja", "ja_JP").
bool is_language(const std::string& language, const char* code);

// Built from the data (the cities through their own cache, geonames_data.h),
// for language's names (as gazetteer's). Throws std::runtime_error as
// read_geonames_cities.
search_indexes build_search_indexes(const std::string& language, const std::string& catalogue_dir);

// From the cache when it holds these indexes, else built and kept there.
search_indexes cached_search_indexes(const std::string& language, const std::string& catalogue_dir);

// Where this program keeps the indexes for language; empty when there is no
// cache folder (geonames_cache.h).
std::string index_cache_path(const std::string& language);

// What the indexes for language are made of; empty when that cannot be told
// (the program's or the library's file cannot be read), and then no cache
// is used.
std::string index_stamp(const std::string& language, const std::string& catalogue_dir);

// The indexes kept at path under stamp; nullopt when there are none, another
// stamp, or the file is damaged in any way.
std::optional<search_indexes> read_index_cache(const std::string& path, const std::string& stamp);

// Keeps the indexes at path under stamp, replacing the file atomically;
// false when it cannot.
bool write_index_cache(const std::string& path, const std::string& stamp, const place_index& world,
                       const municipality_index& municipalities);

}  // namespace tovalin::places
