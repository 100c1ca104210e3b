// The gazetteer over its two sources, Japan's municipalities and Debian's
// GeoNames data: a table of what people type for a place, in kanji, kana,
// romaji with and without macrons and full-width Latin, against where the
// place is. Reference coordinates are those of the town halls (Geospatial
// Information Authority of Japan) or the city centres (Wikipedia); GeoNames
// puts a place within a few kilometres of them.

#include "places/gazetteer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tovalin::places {
namespace {

// 0.05 degrees: about 5 km, well inside the town and well away from the next.
constexpr double same_town = 0.05;

class Gazetteer : public ::testing::Test {
 protected:
  // One load per language for the whole suite: each reads 24,361 places.
  static gazetteer& japanese() {
    static gazetteer g("ja");
    return g;
  }
  static gazetteer& english() {
    static gazetteer g("en");
    return g;
  }
};

struct expected_place {
  const char* query;
  const char* name;   // in Japanese
  const char* state;  // in Japanese
  double latitude, longitude;
  match_kind match;
};

TEST_F(Gazetteer, FindsThePlaceHoweverItsNameIsTyped) {
  const expected_place cases[] = {
      {"鎌倉", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::exact},  // 市 left off
      {"鎌倉市", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::exact},
      {"かまくら", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::exact},  // through romaji
      {"カマクラ", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::exact},
      {"ｶﾏｸﾗ", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::exact},
      {"Kamakura", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::exact},
      {"ＫＡＭＡＫＵＲＡ", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::exact},
      {"kamakra", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::near},
      {"Kamaku", "鎌倉市", "神奈川県", 35.3192, 139.5467, match_kind::prefix},
      {"Ōsaka", "大阪市", "大阪府", 34.6937, 135.5023, match_kind::exact},
      {"Osaka", "大阪市", "大阪府", 34.6937, 135.5023, match_kind::exact},
      {"おおさか", "大阪市", "大阪府", 34.6937, 135.5023, match_kind::exact},
      {"Tōkyō", "東京都", "東京都", 35.6895, 139.6917, match_kind::exact},
      {"toukyou", "東京都", "東京都", 35.6895, 139.6917, match_kind::exact},
      {"東京", "東京都", "東京都", 35.6895, 139.6917, match_kind::exact},
      {"きょうと", "京都市", "京都府", 35.0116, 135.7681, match_kind::exact},
      {"さっぽろ", "札幌市", "北海道", 43.0642, 141.3469, match_kind::exact},
      {"Sendai, Miyagi", "仙台市", "宮城県", 38.2682, 140.8694, match_kind::exact},
      {"仙台", "仙台市", "宮城県", 38.2682, 140.8694, match_kind::exact},
      // Three 府中, Tokyo's city first (place_ranking_test).
      {"府中", "府中市", "東京都", 35.6689, 139.4778, match_kind::exact},
      {"ふちゅう", "府中市", "東京都", 35.6689, 139.4778, match_kind::exact},
      {"とやま", "富山市", "富山県", 36.6959, 137.2137, match_kind::exact},
      {"London, Canada", "ロンドン", "オンタリオ州", 42.9849, -81.2453, match_kind::exact},
      {"ロンドン, 英国", "ロンドン", "イングランド", 51.5072, -0.1276, match_kind::exact},
  };
  for (const expected_place& c : cases) {
    const std::vector<place> found = japanese().search(c.query, 5);
    ASSERT_FALSE(found.empty()) << c.query;
    const place& p = found.front();
    EXPECT_EQ(p.name, c.name) << c.query;
    EXPECT_EQ(p.state, c.state) << c.query;
    EXPECT_NEAR(p.latitude, c.latitude, same_town) << c.query;
    EXPECT_NEAR(p.longitude, c.longitude, same_town) << c.query;
    EXPECT_EQ(p.match, c.match) << c.query;
  }
}

// Japan's places in Japanese whatever the language; the rest of the world
// in the user's.
TEST_F(Gazetteer, GivesNamesZoneAndCountryInTheUsersLanguage) {
  const std::vector<place> ja = japanese().search("鎌倉", 1);
  ASSERT_EQ(ja.size(), 1u);
  EXPECT_EQ(ja[0].country, "日本");
  EXPECT_EQ(ja[0].country_code, "JP");
  EXPECT_EQ(ja[0].zone, "Asia/Tokyo");
  const std::vector<place> en = english().search("鎌倉", 1);
  ASSERT_EQ(en.size(), 1u);
  EXPECT_EQ(en[0].name, "鎌倉市");
  EXPECT_EQ(en[0].state, "神奈川県");
  EXPECT_EQ(en[0].country, "Japan");
  // Not a municipality (a town of 薩摩川内市): GeoNames' own, in Japanese.
  const std::vector<place> sendai = english().search("Sendai, Kagoshima", 1);
  ASSERT_EQ(sendai.size(), 1u);
  EXPECT_EQ(sendai[0].name, "川内市");
  EXPECT_EQ(sendai[0].state, "鹿児島県");
  const std::vector<place> london = english().search("London", 1);
  ASSERT_EQ(london.size(), 1u);
  EXPECT_EQ(london[0].name, "London");
  EXPECT_EQ(london[0].state, "England");
  EXPECT_EQ(london[0].zone, "Europe/London");
  EXPECT_EQ(japanese().search("London", 1)[0].name, "ロンドン");
}

TEST_F(Gazetteer, AnAmbiguousNameListsEveryCandidateLargestFirst) {
  const struct {
    const char* query;
    std::size_t whole_names;
    const char* first_state;
  } cases[] = {
      {"Sendai", 2, "宮城県"},  // and 川内 in Kagoshima
      {"松原", 3, "大阪府"},    // Osaka, Jilin, Kumamoto
      {"新宮", 2, "和歌山県"},  // 新宮市 and 新宮 (Fukuoka)
  };
  for (const auto& c : cases) {
    const std::vector<place> found = japanese().search(c.query, 10);
    std::size_t whole = 0;
    for (const place& p : found) whole += p.match == match_kind::exact ? 1 : 0;
    EXPECT_EQ(whole, c.whole_names) << c.query;
    ASSERT_FALSE(found.empty()) << c.query;
    EXPECT_EQ(found[0].state, c.first_state) << c.query;
    EXPECT_FALSE(unambiguous(found).has_value()) << c.query;
  }
  const std::vector<place> narrowed = japanese().search("新宮, 福岡", 10);
  ASSERT_TRUE(unambiguous(narrowed).has_value());
  EXPECT_EQ(unambiguous(narrowed)->state, "福岡県");
  EXPECT_TRUE(unambiguous(japanese().search("鎌倉", 10)).has_value());
  EXPECT_FALSE(unambiguous(japanese().search("Kawa", 10)).has_value());  // many beginnings
  // 嘉麻市 is the one whole name among the beginnings.
  EXPECT_EQ(unambiguous(japanese().search("Kama", 10))->name, "嘉麻市");
}

TEST_F(Gazetteer, ANameItDoesNotHoldFindsNothing) {
  for (const char* query : {"xyzzyq", "府中, 大阪", "", "、", "ー"}) {
    EXPECT_TRUE(japanese().search(query, 10).empty()) << query;
  }
  EXPECT_TRUE(unambiguous({}).has_value() == false);
}

// The figures of libgeonames0 0.3.0 as Debian ships it; a new version of
// the data changes them, and the coverage stated in docs/sites.md with them.
TEST_F(Gazetteer, HoldsTheDebianDataAndItsJapanesePlaces) {
  EXPECT_EQ(english().size(), 24361u);
  const std::vector<geonames_city> cities = read_geonames_cities();
  EXPECT_EQ(std::count_if(cities.begin(), cities.end(),
                          [](const geonames_city& c) { return c.country_code == "JP"; }),
            755);
}

TEST(UserLanguage, FollowsTheLocaleAndGettextsLanguageList) {
  const struct {
    const char *lc_all, *language, *expected;
  } cases[] = {
      {"ja_JP.UTF-8", "", "ja_JP"},
      {"C.UTF-8", "ja", "en"},  // LANGUAGE does not count in the C
                                // locale
      {"de_DE.UTF-8", "fr:de", "fr"},
      {"POSIX", "", "en"},
      {"sr_RS@latin", "", "sr_RS"},
  };
  const char* saved_all = std::getenv("LC_ALL");
  const std::string kept_all = saved_all != nullptr ? saved_all : "";
  for (const auto& c : cases) {
    ::setenv("LC_ALL", c.lc_all, 1);
    ::setenv("LANGUAGE", c.language, 1);
    EXPECT_EQ(user_language(), c.expected) << c.lc_all << " " << c.language;
  }
  ::unsetenv("LANGUAGE");
  if (saved_all != nullptr) ::setenv("LC_ALL", kept_all.c_str(), 1);
}

}  // namespace
}  // namespace tovalin::places
