#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/errors.h"
#include "app/sites_file.h"

namespace tovalin {
namespace {

using names = std::vector<std::string>;

// A fresh directory per test; the sites file inside it is path().
class SitesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "sites_file_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string path() const { return dir_ + "/Tovalin.ini"; }

  static void put(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
  }
  static std::string get(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Everything in the directory, to catch left-over temporary files.
  names entries() const {
    names found;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      found.push_back(e.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  ini_file load(const std::string& bytes) {
    put(path(), bytes);
    return ini_file(path());
  }

  std::string dir_;
};

// ---------------------------------------------------------------------------
// Reading

TEST_F(SitesFileTest, SectionsInFileOrderOnceEachWithSystemAmongThem) {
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

TEST_F(SitesFileTest, KeysFoldAsciiCaseAndTrimBlanks) {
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
TEST_F(SitesFileTest, HeaderWithoutClosingBracketEndsTheSectionBeforeIt) {
  const ini_file ini = load("[Tokyo]\nIDO=35\n[Osaka\nKEIDO=135\n[Nagoya]\nIDO=35.2\n");
  EXPECT_EQ(ini.section_names(), (names{"Tokyo", "Nagoya"}));
  EXPECT_EQ(ini.read_string("Tokyo", "KEIDO"), "");
  EXPECT_EQ(ini.read_string("Osaka", "KEIDO"), "");
  EXPECT_EQ(ini.read_string("Nagoya", "IDO"), "35.2");
}

TEST_F(SitesFileTest, MissingEmptyOrDirectoryReadsAsNoSections) {
  EXPECT_TRUE(ini_file(path()).section_names().empty());
  EXPECT_TRUE(load("").section_names().empty());
  std::filesystem::remove(path());
  std::filesystem::create_directory(path());
  const ini_file dir(path());
  EXPECT_TRUE(dir.section_names().empty());
  EXPECT_EQ(dir.read_integer("SYSTEM", "INDEX", -1), -1);
}

// ---------------------------------------------------------------------------
// Numbers

struct integer_case {
  const char* text;
  bool valid;
  int value;
};

struct float_case {
  const char* text;
  bool valid;
  double value;
};

// "k0", "k1", ...: built by appending, since GCC 12 warns falsely
// (-Wrestrict) about "literal" + std::string in Release builds.
std::string key_name(std::size_t i) {
  std::string key = "k";
  key += std::to_string(i);
  return key;
}

std::string numbers_file(const std::vector<std::string>& values) {
  std::string file = "[N]\n";
  for (std::size_t i = 0; i < values.size(); ++i) {
    file.append(key_name(i)).append("=").append(values[i]).append("\n");
  }
  return file;
}

TEST_F(SitesFileTest, IntegerValuesMustBeWholeInt32Decimals) {
  const std::vector<integer_case> cases = {
      {"0", true, 0},
      {"-0", true, 0},
      {"+17", true, 17},
      {"  42\t", true, 42},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"0x10", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"\xEF\xBC\x91", false, 0},  // full-width digit one
  };
  std::vector<std::string> texts;
  for (const auto& c : cases) texts.push_back(c.text);
  const ini_file ini = load(numbers_file(texts));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int expected = cases[i].valid ? cases[i].value : -12345;
    EXPECT_EQ(ini.read_integer("N", key_name(i), -12345), expected)
        << "value \"" << cases[i].text << "\"";
  }
}

TEST_F(SitesFileTest, FloatValuesMustBeWholeFiniteDecimals) {
  const std::vector<float_case> cases = {
      {"35.5", true, 35.5},  {" -139.75 ", true, -139.75},
      {"+1", true, 1},       {"42", true, 42},
      {".5", true, 0.5},     {"5.", true, 5},
      {"1e3", true, 1000},   {"2.5E-3", true, 0.0025},
      {"-1e+2", true, -100}, {"1e-400", true, 0},  // underflows to a finite zero
      {"", false, 0},        {".", false, 0},
      {"-", false, 0},       {"e3", false, 0},
      {"1e", false, 0},      {"1e+", false, 0},
      {"1e999", false, 0},   {"-1e999", false, 0},
      {"nan", false, 0},     {"NaN", false, 0},
      {"inf", false, 0},     {"-infinity", false, 0},
      {"0x1p3", false, 0},   {"35.5abc", false, 0},
      {"35,5", false, 0},  // not the separator of the C locale
      {"1.2.3", false, 0},   {"--1", false, 0},
      {"1 .5", false, 0},    {"\xEF\xBC\x93\xEF\xBC\x95", false, 0},  // full-width "35"
  };
  std::vector<std::string> texts;
  for (const auto& c : cases) texts.push_back(c.text);
  const ini_file ini = load(numbers_file(texts));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const double expected = cases[i].valid ? cases[i].value : -999.25;
    EXPECT_EQ(ini.read_float("N", key_name(i), -999.25), expected)
        << "value \"" << cases[i].text << "\"";
  }
}

// The separator is the C locale's at the time of the call, not at loading.
TEST_F(SitesFileTest, FloatUsesTheDecimalSeparatorOfTheCurrentLocale) {
  const ini_file ini = load("[N]\ncomma=35,5\npoint=35.5\n");
  const std::string saved = ::setlocale(LC_NUMERIC, nullptr);
  const char* comma_locales[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",      "fr_FR.UTF-8",
                                 "fr_FR.utf8",  "ru_RU.UTF-8", "nl_NL.UTF-8"};
  bool switched = false;
  for (const char* name : comma_locales) {
    if (::setlocale(LC_NUMERIC, name) && std::string(::localeconv()->decimal_point) == ",") {
      switched = true;
      break;
    }
  }
  if (!switched) {
    ::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  const double comma = ini.read_float("N", "comma", -1);
  const double point = ini.read_float("N", "point", -1);
  ::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(comma, 35.5);
  EXPECT_EQ(point, -1);
  EXPECT_EQ(ini.read_float("N", "point", -1), 35.5);
}

// ---------------------------------------------------------------------------
// Encodings

// Shift_JIS names whose second bytes are '\' (0x5C), '[' (0x5B), ']' (0x5D)
// and ASCII letters: 表 95 5C, ソ 83 5C, ー 81 5B, ゾ 83 5D, ア 83 41,
// ヂ 83 61, 地 92 6E, 点 93 5F.
const std::string sjis_file =
    "[SYSTEM]\r\n"
    "INDEX=1\r\n"
    "; \x95\x5C\x83\x5C\r\n"
    "[\x95\x5C\x83\x5C\x81\x5B]\r\n"
    "IDO=35.5\r\n"
    "KEIDO=139.25\r\n"
    "[\x83\x5D]\r\n"
    "  IDO = -33.75 \r\n"
    "[\x83\x41]\r\n"
    "IDO=1\r\n"
    "[\x83\x61]\r\n"
    "IDO=2\r\n"
    "[\x92\x6E\x93\x5F]\r\n"
    "IDO=3\r\n";

TEST_F(SitesFileTest, ShiftJisNamesWithAsciiLikeSecondBytesReadAsUtf8) {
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

TEST_F(SitesFileTest, UndecodableShiftJisBytesBecomeReplacementCharacters) {
  // 0x80 and 0xFF are no Shift_JIS bytes; 0x81 at the end of a line is a
  // first byte without its second.
  const ini_file ini = load("[A\x80Z]\r\nX=1\r\n[\xFF]\r\nY=\x81\r\n[\x83\x5C]\r\nZ=3\r\n");
  EXPECT_EQ(ini.section_names(), (names{"A\uFFFDZ", "\uFFFD", "ソ"}));
  EXPECT_EQ(ini.read_integer("A\uFFFDz", "x", 0), 1);
  EXPECT_EQ(ini.read_string("\uFFFD", "Y"), "\uFFFD");
  EXPECT_EQ(ini.read_integer("ソ", "Z", 0), 3);
}

TEST_F(SitesFileTest, Utf8WithAndWithoutByteOrderMark) {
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

// ---------------------------------------------------------------------------
// Writing

TEST_F(SitesFileTest, WriteEditsShiftJisCrlfFileByteForByte) {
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
  EXPECT_EQ(entries(), (names{"Tovalin.ini"}));
}

struct write_case {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  int value;
  std::string after;
};

TEST_F(SitesFileTest, WriteChangesOnlyWhatItMust) {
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
  EXPECT_EQ(entries(), (names{"Tovalin.ini"}));
}

TEST_F(SitesFileTest, WriteCreatesAMissingFile) {
  ini_file(path()).write_integer("SYSTEM", "INDEX", -1);
  EXPECT_EQ(get(path()), "[SYSTEM]\nINDEX=-1\n");
  EXPECT_EQ(ini_file(path()).read_integer("SYSTEM", "INDEX", 0), -1);
}

TEST_F(SitesFileTest, WriteReadsTheFileAfreshAndKeepsItsPermissions) {
  const ini_file ini = load("[SYSTEM]\nINDEX=1\n");
  put(path(), "[SYSTEM]\nINDEX=1\n[Added]\nIDO=10\n");  // changed by someone else
  ASSERT_EQ(::chmod(path().c_str(), 0640), 0);
  ini.write_integer("SYSTEM", "INDEX", 2);
  EXPECT_EQ(get(path()), "[SYSTEM]\nINDEX=2\n[Added]\nIDO=10\n");
  struct stat info;
  ASSERT_EQ(::stat(path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), (names{"Tovalin.ini"}));
}

TEST_F(SitesFileTest, WriteThroughASymlinkKeepsTheLink) {
  const std::string target = dir_ + "/real.ini";
  put(target, "[SYSTEM]\nINDEX=1\n");
  std::filesystem::create_symlink("real.ini", path());
  ini_file(path()).write_integer("SYSTEM", "INDEX", 3);
  EXPECT_TRUE(std::filesystem::is_symlink(path()));
  EXPECT_EQ(get(target), "[SYSTEM]\nINDEX=3\n");
}

// Tests run as root, where permission bits stop nothing; a directory in the
// way or a missing folder does.
TEST_F(SitesFileTest, UnwritableTargetThrowsWithThePathAsGiven) {
  const auto expect_failure = [](const std::string& file) {
    try {
      ini_file(file).write_integer("SYSTEM", "INDEX", 1);
      ADD_FAILURE() << "no error writing " << file;
    } catch (const platform_error& e) {
      EXPECT_EQ(std::string(e.what()), file + " に書き込めません");
    }
  };
  expect_failure(dir_ + "/missing/Tovalin.ini");

  std::filesystem::create_directory(path());
  put(path() + "/inside", "x");
  expect_failure(path());
  EXPECT_TRUE(std::filesystem::is_directory(path()));
  EXPECT_EQ(get(path() + "/inside"), "x");
  EXPECT_EQ(entries(), (names{"Tovalin.ini"}));

  // The program's own relative path, exactly as it names it.
  const std::string cwd = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(dir_.c_str()), 0);
  expect_failure("./Tovalin.ini");
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

// A name that could not be read back as the same section or key is refused,
// and the file is left alone.
TEST_F(SitesFileTest, WriteRefusesNamesThatWouldReadBackDifferently) {
  const std::string before = "[A]\nX=1\n";
  put(path(), before);
  const ini_file ini(path());
  EXPECT_THROW(ini.write_integer("A", "Y=Z", 1), platform_error);
  EXPECT_THROW(ini.write_integer("A", "; Y", 1), platform_error);
  EXPECT_THROW(ini.write_integer("B]C", "X", 1), platform_error);
  EXPECT_THROW(ini.write_integer("B", "X\nY", 1), platform_error);
  EXPECT_EQ(get(path()), before);
}

// ---------------------------------------------------------------------------
// Hostile content

TEST_F(SitesFileTest, NulBytesAreOrdinaryCharacters) {
  const std::string file("[A]\nX=1\0tail\nY=2\n[B\0C]\nZ=3\n", 27);
  const ini_file ini = load(file);
  EXPECT_EQ(ini.section_names(), (names{"A", std::string("B\0C", 3)}));
  EXPECT_EQ(ini.read_string("A", "X"), std::string("1\0tail", 6));
  EXPECT_EQ(ini.read_integer("A", "Y", 0), 2);
  EXPECT_EQ(ini.read_integer(std::string("b\0c", 3), "z", 0), 3);
}

TEST_F(SitesFileTest, MegabyteLinesAreHandled) {
  const std::string huge(1 << 20, 'x');
  const ini_file ini = load(huge + "\n[A]\nV=" + huge + "\n[" + huge + "\nK=1\n[B]\nK=2\n");
  EXPECT_EQ(ini.section_names(), (names{"A", "B"}));
  EXPECT_EQ(ini.read_string("A", "V"), huge);
  EXPECT_EQ(ini.read_string("A", "K"), "");
  EXPECT_EQ(ini.read_integer("B", "K", 0), 2);
  ini.write_integer("A", "K", 5);
  EXPECT_EQ(ini_file(path()).read_integer("A", "K", 0), 5);
}

TEST_F(SitesFileTest, LoneCarriageReturnsDoNotBreakReading) {
  const ini_file ini = load("[A]\rX=1\r\n[B]\r\rY=2\n\r\r\n[C]\nZ=3\r");
  EXPECT_EQ(ini.section_names(), (names{"A", "B", "C"}));
  EXPECT_EQ(ini.read_integer("C", "Z", 0), 3);
}

// Pseudo-random bytes rich in the characters the reader looks at: reading
// them must not fail, and a write must append a section that reads back
// while leaving every byte before it as it was.
TEST_F(SitesFileTest, GarbageNeitherCrashesReadingNorIsDamagedByWriting) {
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
