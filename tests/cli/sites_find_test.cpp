// tovalin-cli sites find, and sites add --find: a place by name into the
// sites file. Coordinates are those of the municipal offices in the shipped
// table (places/data/municipalities.csv), and GeoNames' for a place that is
// not a municipality (川内, geonameid 1852899). The tests run under
// LC_ALL=C.UTF-8: places in Japan are named in kanji all the same.

#include "cli/sites_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;

// Shift_JIS, CRLF, comments: "; 観測地点", [大阪] with "; 大阪城" after a
// value, [東京], then SYSTEM.
const std::string sjis_sites =
    "; \x8a\xcf\x91\xaa\x92\x6e\x93\x5f\r\n[\x91\xe5\x8d\xe3]\r\nIDO=34.6937\r\n"
    "KEIDO=135.5023 ; \x91\xe5\x8d\xe3\x8f\xe9\r\n[\x93\x8c\x8b\x9e]\r\nIDO=35.6895\r\n"
    "KEIDO=139.6917\r\n\r\n[SYSTEM]\r\nINDEX=1\r\n";
const std::string sjis_kamakura = "\x8a\x99\x91\x71";  // 鎌倉

class SitesFind : public ::testing::Test {
 protected:
  SitesFind() { temp_working_dir::write("Tovalin.ini", sjis_sites); }
  static tool_result sites(std::vector<std::string> words) {
    words.insert(words.begin(), "sites");
    return run_tool(words);
  }
  static std::string file() { return temp_working_dir::read("Tovalin.ini"); }
  temp_working_dir dir;
};

TEST_F(SitesFind, ListsThePlacesWithTheirRegionCoordinatesAndZone) {
  const tool_result en = sites({"find", "かまくら"});
  ASSERT_EQ(en.status, 0) << en.err;
  EXPECT_EQ(en.out,
            "place   state     country     latitude    longitude  zone\n"
            "鎌倉市  神奈川県  Japan    35.31916667  139.5469444  Asia/Tokyo\n");
  const tool_result ja = sites({"find", "Kamakura", "--lang", "ja", "--json"});
  ASSERT_EQ(ja.status, 0) << ja.err;
  EXPECT_EQ(ja.out,
            "[\n  {\"name\": \"鎌倉市\", \"state\": \"神奈川県\", \"country\": \"日本\", "
            "\"country_code\": \"JP\", \"latitude\": 35.31916667, \"longitude\": 139.5469444, "
            "\"zone\": \"Asia/Tokyo\", \"population\": 166016, \"match\": \"exact\"}\n]\n");
  const std::string three = sites({"find", "Kawa", "--limit", "3"}).out;
  EXPECT_EQ(std::count(three.begin(), three.end(), '\n'), 4);  // the heading and three places
  const tool_result none = sites({"find", "xyzzyq"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("no place matches \"xyzzyq\""), std::string::npos) << none.err;
}

// What a Japanese user types, under LC_ALL=C: the kanji name first.
TEST_F(SitesFind, FindsEveryMunicipalityByItsOwnNameInAnyLocale) {
  const struct {
    const char *query, *place, *state;
  } cases[] = {
      {"富山", "富山市", "富山県"},     {"とやま", "富山市", "富山県"},
      {"高知", "高知市", "高知県"},     {"ＫＯＣＨＩ", "高知市", "高知県"},
      {"kōchi", "高知市", "高知県"},    {"三鷹", "三鷹市", "東京都"},
      {"軽井沢", "軽井沢町", "長野県"}, {"宮古島", "宮古島市", "沖縄県"},
      {"箱根", "箱根町", "神奈川県"},   {"富良野", "富良野市", "北海道"},
  };
  for (const auto& c : cases) {
    const tool_result r = sites({"find", c.query, "--limit", "3"});
    ASSERT_EQ(r.status, 0) << c.query << r.err;
    std::istringstream first_row(r.out.substr(r.out.find('\n') + 1));
    std::string place, state;
    first_row >> place >> state;
    EXPECT_EQ(place, c.place) << c.query << "\n" << r.out;
    EXPECT_EQ(state, c.state) << c.query << "\n" << r.out;
  }
}

// The place's coordinates and zone go under the name given; every other
// byte of the Shift_JIS file stays.
TEST_F(SitesFind, AddFindWritesThePlaceAndKeepsEveryOtherByte) {
  const tool_result r = sites({"add", "鎌倉", "--find"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file(), sjis_sites + "[" + sjis_kamakura +
                        "]\r\nIDO=35.31916667\r\nKEIDO=139.5469444\r\nTZ=Asia/Tokyo\r\n");
  EXPECT_NE(r.out.find("鎌倉市（神奈川県）, Japan (35.31916667, 139.5469444, Asia/Tokyo)"),
            std::string::npos)
      << r.out;
  const tool_result panel = run_tool({"panel", "--site", "鎌倉", "--at", "2026-06-21 12:00:00"});
  ASSERT_EQ(panel.status, 0) << panel.err;
  EXPECT_NE(panel.out.find("IDO\t35.319\n"), std::string::npos) << panel.out;
}

TEST_F(SitesFind, AQueryNamingSeveralPlacesOrNoneIsRefusedWithTheCandidates) {
  const tool_result several = sites({"add", "仙台", "--find", "Sendai"});
  EXPECT_EQ(several.status, 2);
  EXPECT_NE(several.err.find("  仙台市（宮城県）, Japan (38.26805556, 140.8697222, Asia/Tokyo)\n"),
            std::string::npos)
      << several.err;
  EXPECT_NE(several.err.find("  川内市（鹿児島県）, Japan (31.81667, 130.3, Asia/Tokyo)\n"),
            std::string::npos);
  // Every 府中, Tokyo's first.
  const tool_result fuchu = sites({"add", "府中", "--find"});
  EXPECT_EQ(fuchu.status, 2);
  EXPECT_NE(fuchu.err.find("\"府中\" matches more than one place:\n"
                           "  府中市（東京都）, Japan (35.66888889, 139.4777778, Asia/Tokyo)\n"
                           "  府中市（広島県）, Japan (34.56833333, 133.2363889, Asia/Tokyo)\n"
                           "  府中町（広島県）, Japan (34.3925, 132.5044444, Asia/Tokyo)\n"),
            std::string::npos)
      << fuchu.err;
  const tool_result none = sites({"add", "X", "--find", "xyzzyq"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("--lat and --lon"), std::string::npos) << none.err;
  EXPECT_EQ(sites({"add", "X", "--find", "--lat", "1", "--lon", "2"}).status, 2);
  EXPECT_EQ(sites({"find", "Kawa", "--limit", "0"}).status, 2);
  EXPECT_EQ(file(), sjis_sites);
  const tool_result narrowed =
      sites({"add", "仙台", "--find", "Sendai, Miyagi", "--before", "東京"});
  ASSERT_EQ(narrowed.status, 0) << narrowed.err;
  EXPECT_NE(
      file().find("IDO=38.26805556\r\nKEIDO=140.8697222\r\nTZ=Asia/Tokyo\r\n[\x93\x8c\x8b\x9e]"),
      std::string::npos);
}

}  // namespace
}  // namespace tovalin
