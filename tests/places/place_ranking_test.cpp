// The order of the gazetteer's answers over its two sources: Japan first for
// a Japanese query or a Japanese user, whole names before beginnings, larger
// places before smaller, every candidate of an ambiguous name, and a town
// held by both sources listed once.

#include "places/place_ranking.h"

#include <gtest/gtest.h>
#include "shared_gazetteers.h"

namespace tovalin::places {
namespace {

using testing::in_english;
using testing::in_japanese;

std::vector<std::string> listed(const std::vector<place>& found, std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::min(count, found.size()); ++i) {
    names.push_back(listed_name(found[i]));
  }
  return names;
}

TEST(PlaceRanking, AnAmbiguousNameListsEveryCandidateLargestFirst) {
  const struct {
    const char* query;
    std::vector<std::string> whole_names;
  } cases[] = {
      {"府中", {"府中市（東京都）", "府中市（広島県）", "府中町（広島県）"}},
      {"ふちゅう", {"府中市（東京都）", "府中市（広島県）", "府中町（広島県）"}},
      {"Fuchū", {"府中市（東京都）", "府中市（広島県）", "府中町（広島県）"}},
      {"伊達", {"伊達市（北海道）", "伊達市（福島県）"}},
      {"だて", {"伊達市（北海道）", "伊達市（福島県）"}},
      // The designated city, its ward, then the towns, north to south.
      {"川崎",
       {"川崎市（神奈川県）", "川崎市川崎区（神奈川県）", "川崎町（宮城県）", "川崎町（福岡県）"}},
      // Tokyo's special ward before the designated cities' wards.
      {"中央区", {"中央区（東京都）", "札幌市中央区（北海道）", "さいたま市中央区（埼玉県）"}},
  };
  for (gazetteer* g : {&in_japanese(), &in_english()}) {
    for (const auto& c : cases) {
      const std::vector<place> found = g->search(c.query, 12);
      EXPECT_EQ(listed(found, c.whole_names.size()), c.whole_names) << c.query;
      EXPECT_FALSE(unambiguous(found).has_value()) << c.query;
      for (std::size_t i = 0; i < c.whole_names.size() && i < found.size(); ++i) {
        EXPECT_EQ(found[i].match, match_kind::exact) << c.query << " " << i;
      }
    }
  }
  // Narrowed, one is left.
  const std::optional<place> narrowed = unambiguous(in_japanese().search("府中, 東京", 10));
  ASSERT_TRUE(narrowed.has_value());
  EXPECT_EQ(listed_name(*narrowed), "府中市（東京都）");
}

// 高知 before Kochi in India however it is typed; the Indian city is still
// listed for a query in Latin letters.
TEST(PlaceRanking, JapanFirstForAJapaneseQueryOrUser) {
  for (const char* query : {"高知", "こうち", "ＫＯＣＨＩ", "Kochi", "kōchi", "kochi"}) {
    for (gazetteer* g : {&in_japanese(), &in_english()}) {
      const std::vector<place> found = g->search(query, 12);
      ASSERT_FALSE(found.empty()) << query;
      EXPECT_EQ(listed_name(found[0]), "高知市（高知県）") << query;
    }
  }
  const std::vector<place> latin = in_english().search("Kochi", 12);
  EXPECT_TRUE(std::any_of(latin.begin(), latin.end(),
                          [](const place& p) { return p.country_code == "IN"; }));
  EXPECT_TRUE(japan_first("高知", "en"));
  EXPECT_TRUE(japan_first("ＫＯＣＨＩ", "en"));
  EXPECT_TRUE(japan_first("ｺｳﾁ", "C"));
  EXPECT_TRUE(japan_first("Kochi", "ja_JP"));
  EXPECT_FALSE(japan_first("Kochi", "en"));
  EXPECT_FALSE(japan_first("Kōchi", "de_AT"));
}

// Places abroad keep their order among themselves: whole names before
// beginnings, then by population.
TEST(PlaceRanking, WholeNamesBeforeBeginningsThenBySize) {
  for (const char* query : {"Osaka", "Kawa", "ロンドン", "sendia", "San"}) {
    const std::vector<place> found = in_english().search(query, 40);
    ASSERT_FALSE(found.empty()) << query;
    for (std::size_t i = 1; i < found.size(); ++i) {
      const place& a = found[i - 1];
      const place& b = found[i];
      EXPECT_LE(a.match, b.match) << query << ": " << a.name << " before " << b.name;
      if (a.country_code != "JP" && b.country_code != "JP" && a.match == b.match) {
        EXPECT_GE(a.population, b.population) << query << ": " << a.name << " before " << b.name;
      }
    }
  }
  EXPECT_EQ(in_english().search("Kawa", 3).size(), 3u);  // the limit holds
  // Near misses only when no name matches: Tamamura is two slips from
  // Kamakura, and Kamakura itself is there.
  EXPECT_EQ(in_english().search("Kamakura", 10).size(), 1u);
  for (const place& p : in_english().search("sendia", 10)) EXPECT_EQ(p.match, match_kind::near);
}

// A place of GeoNames that is a municipality is shown once, as the
// municipality, named in kanji in any language, with GeoNames' population.
TEST(PlaceRanking, APlaceInBothSourcesIsListedOnceAsTheMunicipality) {
  for (gazetteer* g : {&in_japanese(), &in_english()}) {
    const std::vector<place> found = g->search("鎌倉", 10);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "鎌倉市");
    EXPECT_EQ(found[0].state, "神奈川県");
    EXPECT_NEAR(found[0].latitude, 35.3192, 0.001);  // the city office, not GeoNames' centre
    EXPECT_EQ(found[0].population, 166016u);
  }
  EXPECT_EQ(in_japanese().search("鎌倉", 1)[0].country, "日本");
  EXPECT_EQ(in_english().search("鎌倉", 1)[0].country, "Japan");
  // Sendai in Kagoshima (川内, now part of 薩摩川内市) is not a municipality:
  // GeoNames' place stays, named in Japanese under any language.
  const std::vector<place> sendai = in_english().search("Sendai", 10);
  ASSERT_GE(sendai.size(), 2u);
  EXPECT_EQ(listed_name(sendai[0]), "仙台市（宮城県）");
  EXPECT_EQ(sendai[1].state, "鹿児島県");
}

TEST(PlaceRanking, ListedNamesShowTheJapanesePrefecture) {
  place p;
  p.name = "府中町";
  p.state = "広島県";
  p.country_code = "JP";
  EXPECT_EQ(listed_name(p), "府中町（広島県）");
  p.state.clear();
  EXPECT_EQ(listed_name(p), "府中町");
  p = {};
  p.name = "London";
  p.state = "England";
  p.country_code = "GB";
  EXPECT_EQ(listed_name(p), "London");
}

}  // namespace
}  // namespace tovalin::places
