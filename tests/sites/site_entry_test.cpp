// A site as the window takes it from the sites file: one reading for the
// window, the almanac, the tool and the check.

#include "sites/site_entry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// The coordinates used are the doubles and defaults of a plain read_float of
// each key, whatever the value's text: the window, the almanac and the tool
// then show one site alike.
TEST(SiteEntry, CoordinatesUsedAreWhatReadFloatGives) {
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  const char* const values[] = {
      "34.6937",
      "３４．６９３７",
      "34,6937",
      "-0",
      "95.5",  // out of range: used as it is
      "",
      "abc",
      "1e999",
      "0x10",
      "12 ; a comment",
      "-180.000000000000001",
  };
  for (const char* value : values) {
    const std::string text =
        std::string("[Site]\nIDO=") + value + "\nKEIDO=" + value + "\n[Bare]\n";
    const ini_file file = ini_file::from_text("t.ini", text);
    for (const char* name : {"Site", "site", "Bare", "Absent"}) {
      const site_entry site = read_site(file, name);
      EXPECT_EQ(bits(site.latitude_used()), bits(file.read_float(name, "IDO", 35.4878)))
          << value << " " << name;
      EXPECT_EQ(bits(site.longitude_used()), bits(file.read_float(name, "KEIDO", 133.8598)))
          << value << " " << name;
    }
  }
}

TEST(SiteEntry, SitesListAsTheWindowListsThemWithTheValuesItUses) {
  const ini_file file = ini_file::from_text(
      "t.ini",
      "[SYSTEM]\nINDEX=1\n[東京]\nIDO=３５．６８９５\nKEIDO=139,6917\nTZ=Asia/Tokyo\n[X]\n");
  const std::vector<site_entry> sites = list_sites(file);
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].name, "東京");
  EXPECT_EQ(sites[0].latitude_used(), 35.6895);
  EXPECT_EQ(sites[0].longitude_used(), 139.6917);
  EXPECT_EQ(sites[0].zone, "Asia/Tokyo");
  EXPECT_EQ(sites[1].latitude.status, value_status::missing);
  EXPECT_EQ(sites[1].latitude_used(), 35.4878);
}

// HYOUKOU, metres: 0 when absent or not a number, as read otherwise.
TEST(SiteEntry, ElevationIsReadWhenGivenAndZeroOtherwise) {
  const ini_file file = ini_file::from_text(
      "t.ini", "[A]\nHYOUKOU=251.5\n[B]\n[C]\nhyoukou=abc\n[D]\nHYOUKOU=12000\n");
  const std::vector<site_entry> sites = list_sites(file);
  ASSERT_EQ(sites.size(), 4u);
  EXPECT_EQ(sites[0].elevation_used(), 251.5);
  EXPECT_EQ(sites[1].elevation_used(), 0);
  EXPECT_EQ(sites[1].elevation.status, value_status::missing);
  EXPECT_EQ(sites[2].elevation_used(), 0);
  EXPECT_EQ(sites[3].elevation.status, value_status::out_of_range);
  EXPECT_EQ(sites[3].elevation_used(), 12000);
}

}  // namespace
}  // namespace tovalin
