// tovalin-cli sites: list, check, add, remove and select.

#include "cli/sites_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin {
namespace {

using testing::run_tool;
using testing::temp_working_dir;
using testing::tool_result;

// INDEX counts sites from 0 in file order, so 1 is 東京. The CRLF line ends and the comments after
// values are there to show whether an edit disturbs them.
const char* const three_sites =
    "; 観測地点\r\n[大阪]\r\nIDO=34.6937\r\nKEIDO=135.5023\r\n[東京]\r\nIDO=35.6895 ; 都庁\r\n"
    "KEIDO=139.6917\r\n[札幌]\r\nIDO=43.0621\r\nKEIDO=141.3544\r\n[SYSTEM]\r\nINDEX=1 ; 東京\r\n";

class SitesCommand : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the file lands in the temporary folder
  // although dir is declared last.
  SitesCommand() { temp_working_dir::write("Tovalin.ini", three_sites); }
  // Takes its own copy of the words, so the caller's list stays without "sites" and can be printed
  // as it was.
  static tool_result sites(std::vector<std::string> words) {
    words.insert(words.begin(), "sites");
    return run_tool(words);
  }
  static std::string file() { return temp_working_dir::read("Tovalin.ini"); }
  temp_working_dir dir;
};

TEST_F(SitesCommand, ListShowsEachSiteWithTheValuesTheWindowUses) {
  const tool_result r = sites({"list"});
  ASSERT_EQ(r.status, 0) << r.err;
  // [SYSTEM] is not listed as a site, and 東京's latitude comes without the comment that follows it
  // in the file.
  EXPECT_EQ(r.out,
            "site  latitude  longitude  zone  problem\n"
            "大阪   34.6937   135.5023\n"
            "東京   35.6895   139.6917\n"
            "札幌   43.0621   141.3544\n");
  EXPECT_EQ(
      sites({"list", "--json"}).out.rfind("[\n  {\"name\": \"大阪\", \"latitude\": 34.6937", 0),
      0u);
}

TEST_F(SitesCommand, CheckReportsEachProblemAndFailsWithStatusOne) {
  // The untouched file passes, so the status 1 below comes from the contents written next.
  EXPECT_EQ(sites({"check"}).status, 0);
  // Two mistakes give three lines: KEIDOO is reported as an unknown key, and KEIDO, which it
  // should have been, as missing.
  temp_working_dir::write("Tovalin.ini", "[A]\nIDO=north\nKEIDOO=1\n");
  const tool_result r = sites({"check"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "./Tovalin.ini:3: unknown key KEIDOO in [A] (did you mean KEIDO?)\n"
            "./Tovalin.ini: IDO of [A]: not a number: \"north\"; the window uses 35.4878\n"
            "./Tovalin.ini: KEIDO of [A]: missing; the window uses 133.8598\n");
}

// The window remembers a position: edits that move the sites keep it on the
// same site, and every other byte (comments, CRLF) stays.
TEST_F(SitesCommand, EditsKeepTheRememberedSiteAndEveryOtherLine) {
  // 那覇 goes in at position 0 and pushes 東京 from 1 to 2, so INDEX becomes 2. The new section gets
  // CRLF line ends like the rest.
  ASSERT_EQ(
      sites({"add", "那覇", "--lat", "26.2124", "--lon", "127.6809", "--before", "大阪"}).status,
      0);
  EXPECT_EQ(file(),
            "; 観測地点\r\n[那覇]\r\nIDO=26.2124\r\nKEIDO=127.6809\r\n[大阪]\r\nIDO=34.6937\r\n"
            "KEIDO=135.5023\r\n[東京]\r\nIDO=35.6895 ; 都庁\r\nKEIDO=139.6917\r\n[札幌]\r\n"
            "IDO=43.0621\r\nKEIDO=141.3544\r\n[SYSTEM]\r\nINDEX=2 ; 東京\r\n");
  // With 大阪 gone the order is 那覇, 東京, 札幌, so 東京 is back at 1.
  ASSERT_EQ(sites({"remove", "大阪"}).status, 0);
  EXPECT_NE(file().find("INDEX=1 ; 東京"), std::string::npos) << file();
  // Only the number changes: 札幌 is at 2, while the comment after it still says 東京.
  ASSERT_EQ(sites({"select", "札幌"}).status, 0);
  EXPECT_NE(file().find("INDEX=2 ; 東京"), std::string::npos) << file();
  ASSERT_EQ(sites({"add", "函館", "--lat", "41.7687", "--lon", "140.7288"}).status, 0);
  EXPECT_NE(file().find("[函館]\r\nIDO=41.7687\r\nKEIDO=140.7288\r\n"), std::string::npos);
  // The height is stored under HYOUKOU; 那覇's section above, added without --elevation, has no such
  // key.
  ASSERT_EQ(
      sites({"add", "池袋", "--lat", "35.7289", "--lon", "139.7194", "--elevation", "251"}).status,
      0);
  EXPECT_NE(file().find("[池袋]\r\nIDO=35.7289\r\nKEIDO=139.7194\r\nHYOUKOU=251\r\n"),
            std::string::npos);
}

TEST_F(SitesCommand, MistakesChangeNothing) {
  // Status 2 is for words the command turns down. "a]b" gives 1 instead: the bracket would end the
  // section header early.
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"add", "東京", "--lat", "1", "--lon", "2"}, 2},  // there already
      {{"add", "X", "--lat", "1", "--lon", "2", "--before", "Y"}, 2},
      {{"add", "X", "--lat", "91", "--lon", "2"}, 2},
      {{"add", "X", "--lat", "1"}, 2},
      {{"add", "X", "--lat", "1", "--lon", "2", "--elevation", "9001"}, 2},
      {{"remove", "東京", "--elevation", "1"}, 2},
      {{"add", "SYSTEM", "--lat", "1", "--lon", "2"}, 2},
      {{"add", "a]b", "--lat", "1", "--lon", "2"}, 1},  // would not read back
      {{"remove", "名古屋"}, 2},
      {{"select", "名古屋"}, 2},
      {{"rename", "X"}, 2},
  };
  for (const auto& [words, status] : cases) {
    const tool_result r = sites(words);
    EXPECT_EQ(r.status, status) << ::testing::PrintToString(words) << r.err;
    // The cases share one file that is not written anew between them, so a change made by one
    // would show in the later ones too.
    EXPECT_EQ(file(), three_sites) << ::testing::PrintToString(words);
  }
}

TEST_F(SitesCommand, AFileTheUserMadeReadOnlyIsRefusedWithTheReason) {
  // The test also runs as root, whom these mode bits alone would not keep from writing.
  ASSERT_EQ(::chmod("Tovalin.ini", 0444), 0);
  const tool_result r = sites({"select", "札幌"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("./Tovalin.ini: cannot write: "), std::string::npos) << r.err;
  EXPECT_EQ(file(), three_sites);
}

}  // namespace
}  // namespace tovalin
