// The cache of the GeoNames cities gives back the library's cities exactly,
// and is never trusted when it is another library's or damaged.

#include "places/geonames_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tovalin::places {
namespace {

bool same(const geonames_city& a, const geonames_city& b) {
  return a.id == b.id && a.name == b.name && a.state_key == b.state_key && a.state == b.state &&
         a.country_code == b.country_code && a.country == b.country && a.zone == b.zone &&
         a.population == b.population && a.latitude == b.latitude && a.longitude == b.longitude;
}

TEST(GeonamesCache, KeepsEveryCityExactlyAndRefusesAnotherStampOrDamage) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "geonames_cache";
  std::filesystem::remove_all(dir);
  const std::string path = (dir / "tovalin" / "geonames-cities.bin").string();
  const std::vector<geonames_city> cities = read_library_cities();
  ASSERT_TRUE(write_cached_cities(path, "stamp A", cities));

  const auto back = read_cached_cities(path, "stamp A");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), cities.size());
  for (std::size_t i = 0; i < cities.size(); ++i) ASSERT_TRUE(same((*back)[i], cities[i])) << i;

  EXPECT_FALSE(read_cached_cities(path, "stamp B"));  // a new library
  EXPECT_FALSE(read_cached_cities(path, ""));         // a library that cannot be read
  EXPECT_FALSE(read_cached_cities((dir / "none").string(), "stamp A"));
  // Cut short, or with bytes after its end.
  const auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size - 3);
  EXPECT_FALSE(read_cached_cities(path, "stamp A"));
  std::filesystem::resize_file(path, size + 5);
  EXPECT_FALSE(read_cached_cities(path, "stamp A"));
  std::filesystem::remove_all(dir);
}

TEST(GeonamesCache, LiesInTheUsersCacheFolder) {
  const char* home = std::getenv("HOME");
  const std::string saved_home = home != nullptr ? home : "";
  ASSERT_EQ(setenv("XDG_CACHE_HOME", "/c", 1), 0);
  EXPECT_EQ(geonames_cache_path(), "/c/tovalin/geonames-cities.bin");
  ASSERT_EQ(setenv("XDG_CACHE_HOME", "relative", 1), 0);  // ignored
  ASSERT_EQ(setenv("HOME", "/h", 1), 0);
  EXPECT_EQ(geonames_cache_path(), "/h/.cache/tovalin/geonames-cities.bin");
  unsetenv("XDG_CACHE_HOME");
  setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace tovalin::places
