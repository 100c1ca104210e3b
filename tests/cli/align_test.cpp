// tovalin-cli align: the sun and the moon on a summit, and its arguments.

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/text_count.h"

namespace tovalin {
namespace {

using testing::count_of;
using testing::run_tool;

// From サンシャイン60's deck (251 m) the sun sets on Mt Fuji's summit on
// two days in late January and two in mid-November 2027 (the building's
// own announcements: around January 27th at 16:50, November 15th-16th at
// 16:20); the near misses of the days around are listed and marked.
TEST(AlignCommand, TextListsTheWintersDiamondFujiWithNearMisses) {
  const testing::tool_result r =
      run_tool({"align", "--target", "富士山", "--year", "2027", "--lat", "35.72911", "--lon",
                "139.71947", "--elevation", "251", "--body", "sun"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("富士山<剣ヶ峯> 3776 m　方位 245.86°　距離 98.80 km"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("出典：国土地理院"), std::string::npos);
  EXPECT_EQ(count_of(r.out, "ダイヤモンド"), 4);
  EXPECT_NE(r.out.find("2027-01-27T16:50:5"), std::string::npos);
  EXPECT_NE(r.out.find("2027-11-15T16:22:5"), std::string::npos);
  EXPECT_GE(count_of(r.out, "（かからない）"), 4);
  EXPECT_EQ(count_of(r.out, "  月  "), 0);  // no moon row
}

// The site's height comes from HYOUKOU unless --elevation says otherwise;
// from the ground the summit stands higher and the sun sets on it later in
// January.
TEST(AlignCommand, ElevationComesFromTheSitesFile) {
  const testing::temp_working_dir dir;
  dir.write("Tovalin.ini", "[池袋]\nIDO=35.72911\nKEIDO=139.71947\nHYOUKOU=251\n");
  const testing::tool_result deck = run_tool(
      {"align", "--target", "富士山", "--year", "2027", "--body", "sun", "--format", "json"});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_NE(deck.out.find("\"apparent_elevation\": 1.6569"), std::string::npos) << deck.out;
  const testing::tool_result ground =
      run_tool({"align", "--target", "富士山", "--year", "2027", "--body", "sun", "--format",
                "json", "--elevation", "0"});
  ASSERT_EQ(ground.status, 0) << ground.err;
  EXPECT_EQ(ground.out.find("\"apparent_elevation\": 1.6569"), std::string::npos);
}

// A summit below the horizon and a body that never reaches it are said.
TEST(AlignCommand, NoticesForAHiddenSummitAndABodyThatNeverComes) {
  const testing::tool_result hidden =
      run_tool({"align", "--target-lat", "35.0", "--target-lon", "138.5", "--target-height", "50",
                "--lat", "35.0", "--lon", "139.2", "--days", "30", "--from", "2027-01-01"});
  ASSERT_EQ(hidden.status, 0) << hidden.err;
  EXPECT_NE(hidden.out.find("地球の丸みに隠れて"), std::string::npos) << hidden.out;
  const testing::tool_result north =
      run_tool({"align", "--target-lat", "36.5", "--target-lon", "139.7", "--target-height", "2000",
                "--lat", "35.7", "--lon", "139.7", "--days", "60", "--from", "2027-01-01", "--lang",
                "en", "--format", "json"});
  ASSERT_EQ(north.status, 0) << north.err;
  EXPECT_NE(north.out.find("\"alignments\": []"), std::string::npos) << north.out;
  EXPECT_NE(north.err.find("Sun never comes onto the summit"), std::string::npos) << north.err;
  EXPECT_NE(north.err.find("Moon never comes onto the summit"), std::string::npos);
}

// sites find --summits: the summits by name or reading, with the credit.
TEST(AlignCommand, SitesFindListsSummits) {
  const testing::tool_result text = run_tool({"sites", "find", "ふじさん", "--summits"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("富士山<剣ヶ峯>"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("3776 m"), std::string::npos);
  EXPECT_NE(text.out.find("出典：国土地理院"), std::string::npos);
  const testing::tool_result json =
      run_tool({"sites", "find", "大山", "--summits", "--json", "--limit", "2"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(count_of(json.out, "\"match\": \"exact\""), 2);
  EXPECT_NE(json.out.find("\"name\": \"大山<剣ヶ峰>\", \"reading\": \"だいせん<けんがみね>\""),
            std::string::npos)
      << json.out;
  EXPECT_EQ(run_tool({"sites", "find", "存在しない山名です", "--summits"}).status, 1);
}

TEST(AlignCommand, BadArgumentsAreRefused) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"align", "--lat", "35", "--lon", "139"}, "--target: missing"},
      {{"align", "--target", "存在しない山名です", "--lat", "35", "--lon", "139"},
       "no summit named"},
      {{"align", "--target", "大山", "--lat", "35", "--lon", "139"}, "names 4 summits"},
      {{"align", "--target", "富士山", "--target-lat", "35", "--lat", "35", "--lon", "139"},
       "cannot be combined"},
      {{"align", "--target-lat", "35", "--target-lon", "138", "--lat", "35", "--lon", "139"},
       "all three are needed"},
      {{"align", "--target", "富士山", "--body", "stars", "--lat", "35", "--lon", "139"},
       "--body: expected sun, moon or both"},
      {{"align", "--target", "富士山", "--refraction", "1", "--lat", "35", "--lon", "139"},
       "--refraction: expected"},
      {{"align", "--target", "富士山", "--year", "2027", "--days", "3", "--lat", "35", "--lon",
        "139"},
       "--year: cannot be combined"},
      {{"align", "--target", "富士山", "--from", "2100-02-20", "--days", "30", "--lat", "35",
        "--lon", "139"},
       "the span must lie within"},
  };
  for (const auto& [words, message] : cases) {
    const testing::tool_result r = run_tool(words);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace tovalin
