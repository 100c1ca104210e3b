// Lines and sections: names, blanks, comments, damaged headers, odd bytes.

#include <gtest/gtest.h>

#include <string>

#include "support/sites_fixture.h"

namespace tovalin {
namespace {

using testing::names;

class IniLines : public testing::SitesFileTest {};

TEST_F(IniLines, KeysFoldAsciiCaseAndTrimBlanks) {
  const ini_file ini = load(
      "ido=99\n"  // before any section: belongs to none
      "[Kyoto]\n"
      "; IDO=1\n"
      "  ; KEIDO=2\n"
      "just some words\n"
      " \tIdo \t= \t 35.0116 \t\r\n"
      "IDO=1\n"
      "Note = a=b = c \n"
      "Empty=\n"
      "[\xC3\x84]\nX=upper\n"  // "Ä" and "ä": only ASCII letters fold
      "[\xC3\xA4]\nX=lower\n");
  EXPECT_EQ(ini.section_names(), (names{"Kyoto", "\xC3\x84", "\xC3\xA4"}));
  EXPECT_EQ(ini.read_string("KYOTO", "iDO"), "35.0116");
  EXPECT_EQ(ini.read_string("kyoto", "note"), "a=b = c");
  EXPECT_EQ(ini.read_string("Kyoto", "KEIDO"), "");
  EXPECT_EQ(ini.read_integer("Kyoto", "Empty", 7), 7);
  EXPECT_EQ(ini.read_string("Kyoto", "just some words"), "");
  EXPECT_EQ(ini.read_string("\xC3\xA4", "x"), "lower");
  EXPECT_EQ(ini.read_string("Nowhere", "IDO"), "");
}

// "[Osaka" lacks its ']': it is no section, and the keys under it belong to
// none, rather than to Tokyo above it.
TEST_F(IniLines, HeaderWithoutClosingBracketEndsTheSectionBeforeIt) {
  const ini_file ini = load("[Tokyo]\nIDO=35\n[Osaka\nKEIDO=135\n[Nagoya]\nIDO=35.2\n");
  EXPECT_EQ(ini.section_names(), (names{"Tokyo", "Nagoya"}));
  EXPECT_EQ(ini.read_string("Tokyo", "KEIDO"), "");
  EXPECT_EQ(ini.read_string("Osaka", "KEIDO"), "");
  EXPECT_EQ(ini.read_string("Nagoya", "IDO"), "35.2");
}

TEST_F(IniLines, NulBytesAreOrdinaryCharacters) {
  const std::string file("[A]\nX=1\0tail\nY=2\n[B\0C]\nZ=3\n", 27);
  const ini_file ini = load(file);
  EXPECT_EQ(ini.section_names(), (names{"A", std::string("B\0C", 3)}));
  EXPECT_EQ(ini.read_string("A", "X"), std::string("1\0tail", 6));
  EXPECT_EQ(ini.read_integer("A", "Y", 0), 2);
  EXPECT_EQ(ini.read_integer(std::string("b\0c", 3), "z", 0), 3);
}

// Three lines of 300 KiB: long lines, in a file below the size limit.
TEST_F(IniLines, LongLinesAreHandled) {
  const std::string huge(300 << 10, 'x');
  const ini_file ini = load(huge + "\n[A]\nV=" + huge + "\n[" + huge + "\nK=1\n[B]\nK=2\n");
  EXPECT_EQ(ini.section_names(), (names{"A", "B"}));
  EXPECT_EQ(ini.read_string("A", "V"), huge);
  EXPECT_EQ(ini.read_string("A", "K"), "");
  EXPECT_EQ(ini.read_integer("B", "K", 0), 2);
  ini.write_integer("A", "K", 5);
  EXPECT_EQ(ini_file(path()).read_integer("A", "K", 0), 5);
}

TEST_F(IniLines, LoneCarriageReturnsDoNotBreakReading) {
  const ini_file ini = load("[A]\rX=1\r\n[B]\r\rY=2\n\r\r\n[C]\nZ=3\r");
  EXPECT_EQ(ini.section_names(), (names{"A", "B", "C"}));
  EXPECT_EQ(ini.read_integer("C", "Z", 0), 3);
}

}  // namespace
}  // namespace tovalin
