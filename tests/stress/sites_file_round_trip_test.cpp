// Inputs found by fuzzing the sites file (tests/fuzz) for which writing INDEX
// at exit changes what the file means.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sites_file.h"

namespace tovalin {
namespace {

// Known fault, disabled until fixed. Without a BOM the whole file is read as
// Shift_JIS as soon as one byte is not UTF-8. Here the only such bytes are
// the INDEX value (a Shift_JIS "１", 82 50), so the file is read as Shift_JIS,
// and in Shift_JIS the byte 81 of the UTF-8 "ā" (C4 81) is a lead byte that
// takes the ']' after it: the header "[ā]" reads as broken and the sites are
// [B]. Writing INDEX=0 (B, as the window does at exit) replaces the only
// non-UTF-8 bytes; the file then reads as UTF-8, the sites are [ā, B], and
// INDEX=0 now names ā: the next start shows another site than the one chosen.
TEST(SitesFileRoundTrip, DISABLED_WritingIndexKeepsTheSitesWhenOnlyTheIndexWasNotUtf8) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tovalin-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/Tovalin.ini";
  std::ofstream(path, std::ios::binary)
      << "[\xC4\x81]\nIDO=1\n[B]\nIDO=2\n[SYSTEM]\nINDEX=\x82\x50\n";

  const std::vector<std::string> before = ini_file(path).section_names();
  ini_file(path).write_integer("SYSTEM", "INDEX", 0);
  EXPECT_EQ(ini_file(path).section_names(), before);

  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
}  // namespace tovalin
