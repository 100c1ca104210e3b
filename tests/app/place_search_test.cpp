// The sites editor's search: towns and summits together, their lines, and a
// summit chosen as a site with its height.

#include "app/place_search.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tovalin {
namespace {

places::gazetteer& japanese_places() {
  static places::gazetteer gazetteer("ja");
  return gazetteer;
}

TEST(PlaceSearch, SummitsAreListedWithTownsMarkedAsMountainsWithTheirHeight) {
  place_search search(japanese_places());
  const std::vector<place_match>& fuji = search.find("富士山");
  ASSERT_FALSE(fuji.empty());
  EXPECT_EQ(place_search::line(fuji.front()),
            "富士山<剣ヶ峯>（山 3776 m・山梨県・静岡県）　35.36083333, 138.7275　Asia/Tokyo");
  // Whole names first, towns before summits among them; then beginnings.
  const std::vector<place_match>& oyama = search.find("大山");
  bool summit_seen = false;
  for (std::size_t i = 0; i < oyama.size(); ++i) {
    if (i > 0) {
      EXPECT_LE(oyama[i - 1].place.match, oyama[i].place.match) << i;
    }
    if (oyama[i].height_m) summit_seen = true;
  }
  EXPECT_TRUE(summit_seen);
  EXPECT_LE(oyama.size(), place_search::shown);
  // A town's line is as before; a name no summit has lists towns alone.
  const std::vector<place_match>& fuchu = search.find("府中");
  ASSERT_FALSE(fuchu.empty());
  EXPECT_EQ(place_search::line(fuchu.front()),
            "府中市（東京都）　35.66888889, 139.4777778　Asia/Tokyo");
  for (const place_match& m : fuchu) EXPECT_FALSE(m.height_m);
  EXPECT_TRUE(search.find("ありえない地名やま").empty());
}

TEST(PlaceSearch, ASummitChosenBecomesASiteWithItsHeight) {
  testing::temp_working_dir dir;
  testing::temp_working_dir::write("Tovalin.ini", "[東京]\nIDO=35.6895\nKEIDO=139.6917\n");
  sites_editor editor("./Tovalin.ini", "東京");
  place_search search(japanese_places());
  const std::vector<place_match>& found = search.find("つくばさん");
  ASSERT_FALSE(found.empty());
  ASSERT_TRUE(found.front().height_m);
  const int row = add_place(editor, found.front(), 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(editor.text(0, site_field::elevation), "877");
  ASSERT_EQ(editor.save(), "");
  EXPECT_EQ(testing::temp_working_dir::read("Tovalin.ini"),
            "[筑波山]\nIDO=36.22527778\nKEIDO=140.10666667\nTZ=Asia/Tokyo\nHYOUKOU=877\n"
            "[東京]\nIDO=35.6895\nKEIDO=139.6917\n[SYSTEM]\nINDEX=1\n");
}

}  // namespace
}  // namespace tovalin
