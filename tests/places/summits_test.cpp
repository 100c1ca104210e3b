#include "places/summits.h"

#include <gtest/gtest.h>

#include "places/summits_table.h"

namespace tovalin::places {
namespace {

TEST(Summits, TheWholeTableIsCompiledIn) {
  EXPECT_EQ(summit_count(), 1059u);
  const summit_row& first = summit_rows().front();
  EXPECT_STREQ(first.name, "知床岳");
  EXPECT_DOUBLE_EQ(first.height_m, 1254);
}

// Each way of naming Mt Fuji finds its highest point first.
TEST(Summits, FujiByNameReadingAndRomaji) {
  for (const char* query :
       {"富士山", "ふじさん", "フジサン", "fujisan", "Fuji-san", "剣ヶ峯", "富士山<剣ヶ峯>"}) {
    SCOPED_TRACE(query);
    const std::vector<summit> found = find_summits(query, 5);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].name, "富士山<剣ヶ峯>");
    EXPECT_EQ(found[0].match, match_kind::exact);
    EXPECT_DOUBLE_EQ(found[0].latitude, 35.36083333333333);
    EXPECT_DOUBLE_EQ(found[0].longitude, 138.7275);
    EXPECT_DOUBLE_EQ(found[0].height_m, 3776);
    EXPECT_EQ(found[0].prefectures, "山梨県・静岡県");
  }
  EXPECT_EQ(summit_line(find_summits("富士山")[0]), "富士山<剣ヶ峯> 3776 m (山梨県・静岡県)");
}

// Several summits share a name: the higher first, a prefecture after a
// comma narrows them, a slip still finds them, nothing finds nothing.
TEST(Summits, RankingNarrowingAndMisses) {
  const std::vector<summit> oyama = find_summits("大山", 10);
  ASSERT_GE(oyama.size(), 4u);
  for (std::size_t i = 1; i < oyama.size(); ++i) {
    if (oyama[i].match == oyama[i - 1].match) {
      EXPECT_LE(oyama[i].height_m, oyama[i - 1].height_m);
    }
  }
  const std::vector<summit> tottori = find_summits("大山, 鳥取", 10);
  ASSERT_EQ(tottori.size(), 1u);
  EXPECT_EQ(tottori[0].name, "大山<剣ヶ峰>");
  EXPECT_EQ(find_summits("だいせん")[0].name, "大山<剣ヶ峰>");
  const std::vector<summit> slip = find_summits("okuhotakadkae");  // two letters swapped
  ASSERT_FALSE(slip.empty());
  EXPECT_EQ(slip[0].match, match_kind::near);
  EXPECT_EQ(slip[0].name, "奥穂高岳");
  EXPECT_TRUE(find_summits("").empty());
  EXPECT_TRUE(find_summits("存在しない山名です").empty());
  EXPECT_EQ(find_summits("山", 3).size(), 3u);
}

}  // namespace
}  // namespace tovalin::places
