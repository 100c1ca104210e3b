// The sites file as the program sees it: sections in order, and the one
// writer changing only what it must.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sites/errors.h"
#include "sites_fixture.h"

namespace tovalin {
namespace {

using testing::file_and_lock;
using testing::names;
using testing::sjis_file;

class IniFile : public testing::SitesFileTest {};

TEST_F(IniFile, SectionsInFileOrderOnceEachWithSystemAmongThem) {
  const ini_file ini = load(
      "[Tokyo]\nIDO=35.68\n"
      "[SYSTEM]\r\nINDEX=2\r\n"
      "[  Osaka  ]  text after the bracket\n"
      "[system]\nINDEX=5\n"
      "[TOKYO]\nIDO=1\nKEIDO=139.77\n"
      "[Sapporo]\n");
  EXPECT_EQ(ini.section_names(), (names{"Tokyo", "SYSTEM", "Osaka", "Sapporo"}));
  // The first section of a name wins, and its duplicates are not merged in.
  EXPECT_EQ(ini.read_integer("system", "index", -1), 2);
  EXPECT_EQ(ini.read_float("tokyo", "IDO", 0), 35.68);
  EXPECT_EQ(ini.read_string("Tokyo", "KEIDO"), "");
  EXPECT_EQ(ini.read_string(" osaka ", "IDO"), "");
}

TEST_F(IniFile, WriteEditsShiftJisCrlfFileByteForByte) {
  put(path(), sjis_file);
  const ini_file ini(path());

  ini.write_integer("ゾ", "ido", -7);
  std::string expected = sjis_file;
  expected.replace(expected.find("-33.75"), 6, "-7");
  ASSERT_EQ(get(path()), expected);

  // A new key goes right after the section's last key line, with CRLF.
  ini.write_integer("表ソー", "INDEX", 3);
  expected.insert(expected.find("KEIDO=139.25\r\n") + 14, "INDEX=3\r\n");
  ASSERT_EQ(get(path()), expected);

  // A new section is appended, its name in Shift_JIS (東京 = 93 8C 8B 9E).
  ini.write_integer("東京", "IDO", 35);
  expected += "[\x93\x8C\x8B\x9E]\r\nIDO=35\r\n";
  ASSERT_EQ(get(path()), expected);

  const ini_file reread(path());
  EXPECT_EQ(reread.read_integer("ゾ", "IDO", 0), -7);
  EXPECT_EQ(reread.read_integer("表ソー", "index", 0), 3);
  EXPECT_EQ(reread.read_integer("東京", "IDO", 0), 35);
  EXPECT_EQ(entries(), file_and_lock);
}

struct write_case {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  int value;
  std::string after;
};

TEST_F(IniFile, WriteChangesOnlyWhatItMust) {
  const std::vector<write_case> cases = {
      {"value keeps its line's blanks and spelling", "[SYSTEM]\n  index = 12 \nX=1\n", "SYSTEM",
       "INDEX", -1, "[SYSTEM]\n  index = -1 \nX=1\n"},
      {"empty value", "[A]\r\nX=\r\n", "a", "x", 5, "[A]\r\nX=5\r\n"},
      {"first of duplicate keys and sections", "[A]\nX=1\nX=2\n[a]\nX=3\n", "A", "X", 9,
       "[A]\nX=9\nX=2\n[a]\nX=3\n"},
      {"new key after the last key line", "[A]\nX=1\n\n; B follows\n[B]\nY=1\n", "A", "Y", 2,
       "[A]\nX=1\nY=2\n\n; B follows\n[B]\nY=1\n"},
      {"new key in the first of duplicate sections", "[A]\nX=1\n[B]\n[a]\nY=1\n", "A", "Y", 2,
       "[A]\nX=1\nY=2\n[B]\n[a]\nY=1\n"},
      {"new key in a section without keys", "[A]\n[B]\nX=1\n", "A", "Y", 2, "[A]\nY=2\n[B]\nX=1\n"},
      {"new key at the end without a line break", "[A]\nX=1", "A", "Y", 2, "[A]\nX=1\nY=2"},
      {"new key before a header without ']'", "[A]\nX=1\n[B\nY=1\n", "A", "Y", 2,
       "[A]\nX=1\nY=2\n[B\nY=1\n"},
      {"new section after a last line without a break", "[A]\r\nX=1", "B", "Y", 2,
       "[A]\r\nX=1\r\n[B]\r\nY=2\r\n"},
      {"new section in an empty file", "", "SYSTEM", "INDEX", -1, "[SYSTEM]\nINDEX=-1\n"},
      {"new section after a lone BOM", "\xEF\xBB\xBF", "SYSTEM", "INDEX", -1,
       "\xEF\xBB\xBF[SYSTEM]\nINDEX=-1\n"},
      {"BOM and comments stay", "\xEF\xBB\xBF; sites\n[SYSTEM]\nINDEX=0\n", "SYSTEM", "INDEX",
       2147483647, "\xEF\xBB\xBF; sites\n[SYSTEM]\nINDEX=2147483647\n"},
      {"NUL bytes stay", std::string("[A]\nX=\0\n[B]\n", 12), "B", "Y", 1,
       std::string("[A]\nX=\0\n[B]\nY=1\n", 16)},
  };
  for (const auto& c : cases) {
    put(path(), c.before);
    ini_file(path()).write_integer(c.section, c.key, c.value);
    EXPECT_EQ(get(path()), c.after) << c.name;
  }
  EXPECT_EQ(entries(), file_and_lock);
}

TEST_F(IniFile, WriteCreatesAMissingFile) {
  ini_file(path()).write_integer("SYSTEM", "INDEX", -1);
  EXPECT_EQ(get(path()), "[SYSTEM]\nINDEX=-1\n");
  EXPECT_EQ(ini_file(path()).read_integer("SYSTEM", "INDEX", 0), -1);
}

// A name that could not be read back as the same section or key is refused,
// and the file is left alone.
TEST_F(IniFile, WriteRefusesNamesThatWouldReadBackDifferently) {
  const std::string before = "[A]\nX=1\n";
  put(path(), before);
  const ini_file ini(path());
  EXPECT_THROW(ini.write_integer("A", "Y=Z", 1), platform_error);
  EXPECT_THROW(ini.write_integer("A", "; Y", 1), platform_error);
  EXPECT_THROW(ini.write_integer("B]C", "X", 1), platform_error);
  EXPECT_THROW(ini.write_integer("B", "X\nY", 1), platform_error);
  EXPECT_EQ(get(path()), before);
}

// Pseudo-random bytes rich in the characters the reader looks at: reading
// them must not fail, and a write must append a section that reads back
// while leaving every byte before it as it was.
TEST_F(IniFile, GarbageNeitherCrashesReadingNorIsDamagedByWriting) {
  const char markers[] = {'\0', '\n', '\r', '[', ']', '=', ';', ' ', '\xEF', '\x81', '\x5C'};
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    std::uint32_t state = seed * 2654435761u;
    std::string bytes = seed % 2 == 0 ? "\xEF\xBB\xBF" : "";  // UTF-8 and Shift_JIS paths
    for (int i = 0; i < (1 << 18); ++i) {
      state = state * 1664525u + 1013904223u;
      const std::uint32_t r = state >> 24;
      bytes += r < 64 ? markers[r % sizeof markers] : static_cast<char>(r * 7);
    }
    const ini_file ini = load(bytes);
    for (const std::string& name : ini.section_names()) {
      (void)ini.read_float(name, "IDO", 0);
      (void)ini.read_integer(name, "=", 0);
    }
    ini.write_integer("Appended", "IDO", 42);
    const std::string after = get(path());
    ASSERT_GE(after.size(), bytes.size());
    EXPECT_EQ(after.substr(0, bytes.size()), bytes) << "seed " << seed;
    EXPECT_EQ(ini_file(path()).read_integer("appended", "ido", 0), 42) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tovalin
