// Which sites file the tool reads and writes.

#include "cli/sites_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/options.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace tovalin::cli {
namespace {

using tovalin::testing::run_tool;
using tovalin::testing::temp_working_dir;

// Works in a temporary directory and checks which sites file is picked as candidates appear one
// after another. The fixture creates the folders for the user's file and the sample but no file in
// them, so each test decides what exists. Files are added from the lowest priority up, and a new
// one has to displace the last while the older ones stay in place. Reading and writing are checked
// apart because only reading may settle for the sample. The last test hands the same lookup to the
// whole tool and checks what the user is told.
class SitesSource : public ::testing::Test {
 protected:
  SitesSource() {
    std::filesystem::create_directories("user/tovalin");
    std::filesystem::create_directories("share/tovalin");
    lookup.user_file = "user/tovalin/Tovalin.ini";
    lookup.sample_file = "share/tovalin/Tovalin.ini";
  }
  temp_working_dir dir;
  sites_lookup lookup;
};

TEST_F(SitesSource, TheWindowsFileThenTheUsersThenTheSample) {
  // Both folders exist by now, but a folder without its file is no candidate.
  EXPECT_THROW(find_sites_to_read(std::nullopt, lookup), usage_error);
  temp_working_dir::write(lookup.sample_file, "[S]\n");
  EXPECT_EQ(find_sites_to_read(std::nullopt, lookup).path, lookup.sample_file);
  EXPECT_TRUE(find_sites_to_read(std::nullopt, lookup).sample);
  temp_working_dir::write(lookup.user_file, "[U]\n");
  EXPECT_EQ(find_sites_to_read(std::nullopt, lookup).path, lookup.user_file);
  temp_working_dir::write("Tovalin.ini", "[W]\n");
  EXPECT_EQ(find_sites_to_read(std::nullopt, lookup).path, "./Tovalin.ini");
  temp_working_dir::write("other.ini", "[O]\n");
  EXPECT_EQ(find_sites_to_read(std::string("other.ini"), lookup).path, "other.ini") << "asked for";
}

TEST_F(SitesSource, AFileThatIsThereButUnreadableIsAnErrorNotAFallBack) {
  temp_working_dir::write(lookup.user_file, "[U]\n");
  // A folder under the expected name exists but cannot be read as a sites file. The valid user's
  // file, next in line, must not hide that.
  std::filesystem::create_directory("Tovalin.ini");
  try {
    find_sites_to_read(std::nullopt, lookup);
    FAIL() << "a folder named Tovalin.ini was passed over";
  } catch (const usage_error& e) {
    // The try block is there for this check: EXPECT_THROW would prove the type but not that the
    // message names the path.
    EXPECT_NE(std::string(e.what()).find("./Tovalin.ini"), std::string::npos) << e.what();
  }
  // A plain open of a FIFO for reading waits for a writer, so a lookup that opened it that way
  // would hang here instead of throwing.
  ASSERT_EQ(::mkfifo("fifo.ini", 0600), 0);
  EXPECT_THROW(find_sites_to_read(std::string("fifo.ini"), lookup), usage_error);
  EXPECT_THROW(find_sites_to_read(std::string("missing.ini"), lookup), usage_error);
}

TEST_F(SitesSource, WritesNeverGoToTheSampleAndCreateTheWindowsFileWhenThereIsNone) {
  EXPECT_EQ(find_sites_to_write(std::nullopt, lookup).path, "./Tovalin.ini");
  EXPECT_FALSE(find_sites_to_write(std::nullopt, lookup).exists);
  temp_working_dir::write(lookup.sample_file, "[S]\n");
  // With nothing at all a new file may be named, as above; once a sample is there to read, the
  // same call is refused.
  EXPECT_THROW(find_sites_to_write(std::nullopt, lookup), usage_error);
  temp_working_dir::write(lookup.user_file, "[U]\n");
  EXPECT_EQ(find_sites_to_write(std::nullopt, lookup).path, lookup.user_file);
}

TEST_F(SitesSource, TheToolSaysWhenItReadsTheSampleAndRefusesToGuessAPlace) {
  const std::vector<std::string> almanac = {"almanac", "--from", "2026-01-01", "--days", "1"};
  const auto none = run_tool(almanac, lookup);
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("no sites file"), std::string::npos) << none.err;
  EXPECT_EQ(none.out, "");
  temp_working_dir::write(lookup.sample_file, "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n");
  const auto sample = run_tool(almanac, lookup);
  EXPECT_EQ(sample.status, 0) << sample.err;
  EXPECT_NE(sample.err.find("sample sites file " + lookup.sample_file), std::string::npos)
      << sample.err;
  // A file with only a comment still outranks the sample: the run fails instead of falling back to
  // 大阪.
  temp_working_dir::write("Tovalin.ini", "; no sites yet\n");
  const auto empty = run_tool(almanac, lookup);
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("holds no site"), std::string::npos) << empty.err;
}

}  // namespace
}  // namespace tovalin::cli
