// Inputs found by fuzzing the sites file (tests/fuzz) for which writing INDEX
// at exit could change what the file means.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "sites/ini_file.h"

namespace tovalin {
namespace {

// Without a BOM the whole file is read as Shift_JIS as soon as one byte is
// not UTF-8. Here the only such bytes are the INDEX value (a Shift_JIS "１",
// 82 50), and in Shift_JIS the byte 81 of the UTF-8 "ā" (C4 81) is a lead byte
// that takes the ']' after it: the sites read as [B]. Writing INDEX=0 would
// leave valid UTF-8 that reads as [ā, B], so INDEX=0 would name another site.
// The write is refused and the file kept, as for a file that cannot be written.
TEST(SitesFileRoundTrip, WritingIndexNeverChangesHowTheRestOfTheFileDecodes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tovalin-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/Tovalin.ini";
  const std::string bytes = "[\xC4\x81]\nIDO=1\n[B]\nIDO=2\n[SYSTEM]\nINDEX=\x82\x50\n";
  std::ofstream(path, std::ios::binary) << bytes;

  const std::vector<std::string> before = ini_file(path).section_names();
  try {
    ini_file(path).write_integer("SYSTEM", "INDEX", 0);
    ADD_FAILURE() << "the write went through";
  } catch (const platform_error& error) {
    EXPECT_EQ(std::string(error.what()), path + " に書き込めません");
  }
  EXPECT_EQ(ini_file(path).section_names(), before);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);

  // Shift_JIS elsewhere in the file keeps it Shift_JIS: the write goes through.
  std::ofstream(path, std::ios::binary)
      << "[\x91\xE5\x8D\xE3]\nIDO=34.6937\n[SYSTEM]\nINDEX=\x82\x50\n";
  ini_file(path).write_integer("SYSTEM", "INDEX", 0);
  EXPECT_EQ(ini_file(path).section_names(), (std::vector<std::string>{"大阪", "SYSTEM"}));
  EXPECT_EQ(ini_file(path).read_integer("SYSTEM", "INDEX", -5), 0);

  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
}  // namespace tovalin
