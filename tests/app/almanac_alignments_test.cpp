// The almanac window's 山にかかる日・月: the year's crossings of the summit at
// the site with its HYOUKOU height, the row chosen first, the summits a
// name finds, and the files, byte for byte `tovalin-cli align --year`.

#include "app/almanac_alignments.h"

#include <gtest/gtest.h>

#include "app/almanac_browser.h"
#include "app/clock.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using documents::file_format;
using testing::temp_working_dir;

// サンシャイン60's deck, and a site without a height.
const char* const alignment_sites =
    "[池袋]\nIDO=35.72911\nKEIDO=139.71947\nHYOUKOU=251\n"
    "[高尾山]\nIDO=35.62512\nKEIDO=139.24361\n"
    "[SYSTEM]\nINDEX=0\n";

class AlmanacAlignments : public ::testing::Test {
 protected:
  void SetUp() override { temp_working_dir::write("sites.ini", alignment_sites); }
  almanac_browser view_of(int site) {
    return almanac_browser(almanac_sites({"池袋", "高尾山"}, ini_file("sites.ini")), site, {},
                           japan_clock_now);
  }
  temp_working_dir dir;
};

TEST_F(AlmanacAlignments, TheYearsDiamondsAndPearlsAtTheSitesHeight) {
  almanac_browser view = view_of(0);
  EXPECT_EQ(view.summit().name, "富士山<剣ヶ峯>");
  view.show_month({2027, 5});
  const almanac_alignments& year = view.alignments();
  EXPECT_EQ(year.year, 2027);
  EXPECT_EQ(year.title, "池袋 — 2027年 山にかかる日・月");
  // The deck's height: Mt Fuji 1.657° high (1.80° from the street).
  EXPECT_EQ(year.summary.rfind(
                "富士山<剣ヶ峯> 3776 m　方位 245.86°　距離 98.80 km　見かけの高度 1.657°", 0),
            0u)
      << year.summary;
  EXPECT_TRUE(year.notices.empty());
  // The listing of docs/diamond-fuji.md: 11-15 and 11-16 aligned, the days
  // around them near misses; the full moon of 07-20 a パール.
  int diamonds = 0;
  bool november_15 = false;
  bool pearl = false;
  for (const almanac_alignment& row : year.rows) {
    if (row.aligned && row.body == "太陽") ++diamonds;
    if (row.date_text == "11月15日（月）") {
      november_15 = true;
      EXPECT_EQ(row.time, "16:22:53");
      EXPECT_EQ(row.event, "沈む");
      EXPECT_EQ(row.offset, "8.7′ 右");
      EXPECT_EQ(row.mark, "ダイヤモンド");
      EXPECT_TRUE(row.illuminated.empty());
    }
    if (row.date_text == "11月13日（土）") {
      EXPECT_FALSE(row.aligned);
      EXPECT_EQ(row.mark, "（かからない）");
    }
    if (row.date_text == "7月20日（火）" && row.body == "月") {
      pearl = row.pearl;
      EXPECT_EQ(row.mark, "パール");
      EXPECT_EQ(row.time, "05:35:45");
    }
  }
  EXPECT_TRUE(november_15);
  EXPECT_TRUE(pearl);
  EXPECT_GE(diamonds, 4);  // November and January

  // The first row shown: the first alignment from today on, else the
  // year's first.
  const std::size_t after_june = first_shown_row(year, {2027, 6, 1});
  EXPECT_TRUE(year.rows[after_june].aligned);
  EXPECT_EQ(year.rows[after_june].date_text, "7月20日（火）");
  const std::size_t next_year = first_shown_row(year, {2028, 1, 1});
  EXPECT_EQ(next_year, first_shown_row(year, {2027, 1, 1}));
  EXPECT_TRUE(year.rows[next_year].aligned);

  // Another site: no HYOUKOU, so 0 m; a summit a name finds.
  ASSERT_EQ(view.select_site(1), std::nullopt);
  const std::vector<places::summit> found = summits_named("たかおさん");
  ASSERT_FALSE(found.empty());
  view.set_summit(found.front());
  EXPECT_EQ(view.alignments().span.request.site.elevation_m, 0);
  EXPECT_EQ(view.alignments().span.request.target.name, found.front().name);
}

TEST_F(AlmanacAlignments, AHiddenSummitIsSaid) {
  // 富士山 from 大阪 at sea level: beyond both horizons.
  temp_working_dir::write("sites.ini", "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[SYSTEM]\nINDEX=0\n");
  almanac_browser view(almanac_sites({"大阪"}, ini_file("sites.ini")), 0, {}, japan_clock_now);
  view.show_month({2027, 1});
  const almanac_alignments& year = view.alignments();
  ASSERT_FALSE(year.notices.empty());
  EXPECT_NE(year.notices.front().find("見えない"), std::string::npos) << year.notices.front();
}

TEST_F(AlmanacAlignments, FilesAreTheAlignCommandsBytes) {
  almanac_browser view = view_of(0);
  view.show_month({2027, 3});
  for (const auto& [format, name] :
       {std::pair{file_format::csv, "csv"}, std::pair{file_format::ics, "ics"},
        std::pair{file_format::html, "html"}}) {
    const testing::tool_result cli =
        testing::run_tool({"align", "--ini", "sites.ini", "--site", "池袋", "--target", "富士山",
                           "--year", "2027", "--format", name});
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(view.alignment_bytes(format), cli.out) << name;
    const std::string path = std::string("align.") + name;
    ASSERT_EQ(view.export_alignments(format, path), std::nullopt);
    EXPECT_EQ(temp_working_dir::read(path), cli.out) << name;
  }
  const std::optional<std::string> message =
      view.export_alignments(file_format::csv, "no/such.csv");
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("no/such.csv"), std::string::npos) << *message;
}

}  // namespace
}  // namespace tovalin
