// UTF-8 and Shift_JIS sites files: detection and decoding into UTF-8 names.

#include <gtest/gtest.h>

#include <string>

#include "sites_fixture.h"

namespace tovalin {
namespace {

using testing::names;
using testing::sjis_file;

class TextEncoding : public testing::SitesFileTest {};

TEST_F(TextEncoding, ShiftJisNamesWithAsciiLikeSecondBytesReadAsUtf8) {
  const ini_file ini = load(sjis_file);
  EXPECT_EQ(ini.section_names(), (names{"SYSTEM", "表ソー", "ゾ", "ア", "ヂ", "地点"}));
  EXPECT_EQ(ini.read_integer("System", "Index", -1), 1);
  EXPECT_EQ(ini.read_float("表ソー", "ido", 0), 35.5);
  EXPECT_EQ(ini.read_float("表ソー", "KEIDO", 0), 139.25);
  EXPECT_EQ(ini.read_float("ゾ", "IDO", 0), -33.75);
  EXPECT_EQ(ini.read_integer("ア", "IDO", 0), 1);
  EXPECT_EQ(ini.read_integer("ヂ", "IDO", 0), 2);
  EXPECT_EQ(ini.read_integer("地点", "IDO", 0), 3);
}

TEST_F(TextEncoding, UndecodableShiftJisBytesBecomeReplacementCharacters) {
  // 0x80 and 0xFF are no Shift_JIS bytes; 0x81 at the end of a line is a
  // first byte without its second.
  const ini_file ini = load("[A\x80Z]\r\nX=1\r\n[\xFF]\r\nY=\x81\r\n[\x83\x5C]\r\nZ=3\r\n");
  EXPECT_EQ(ini.section_names(), (names{"A\uFFFDZ", "\uFFFD", "ソ"}));
  EXPECT_EQ(ini.read_integer("A\uFFFDz", "x", 0), 1);
  EXPECT_EQ(ini.read_string("\uFFFD", "Y"), "\uFFFD");
  EXPECT_EQ(ini.read_integer("ソ", "Z", 0), 3);
}

TEST_F(TextEncoding, Utf8WithAndWithoutByteOrderMark) {
  const std::string body = "[SYSTEM]\nINDEX=4\n[東京]\nIDO=35.68\n";
  for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
    const ini_file ini = load(bom + body);
    EXPECT_EQ(ini.section_names(), (names{"SYSTEM", "東京"})) << "BOM: " << !bom.empty();
    EXPECT_EQ(ini.read_integer("SYSTEM", "INDEX", -1), 4);
    EXPECT_EQ(ini.read_float("東京", "IDO", 0), 35.68);
  }
  // After a BOM the file is UTF-8 even with broken bytes in it: 95 5C reads
  // as a bad byte and '\', not as Shift_JIS "表".
  EXPECT_EQ(load("\xEF\xBB\xBF[\x95\x5C]\n").section_names(), (names{"\uFFFD\\"}));
}

}  // namespace
}  // namespace tovalin
