// The sites file as the program sees it: sections in order, and the one
// writer changing only what it must.

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sites/sites_error.h"
#include "support/cannot_run.h"
#include "support/sites_fixture.h"

namespace tovalin {
namespace {

using testing::file_and_lock;
using testing::names;
using testing::sjis_file;

// Checks ini_file as a reader and as a writer, and update_ini_file() as the way to make several
// edits in one write. Reading tests load a text and ask for sections, strings and numbers; writing
// tests store bytes, change them and compare the whole file, which shows both the change and that
// nothing else moved. Names match without regard to ASCII case or surrounding blanks, and the
// first of duplicate sections or keys is the one read and written. A refused edit must throw and
// leave the stored bytes alone.
class IniFile : public testing::SitesFileTest {};

TEST_F(IniFile, SectionsInFileOrderOnceEachWithSystemAmongThem) {
  // Names are listed in the spelling of their first header: SYSTEM stays in capitals although
  // [system] follows, and [TOKYO] adds no entry of its own. Line breaks are mixed on purpose,
  // since LF and CRLF may meet in one file.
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
  // The blanks are trimmed from the name asked for as well as from the header, and the text after
  // the ']' is not taken for a key.
  EXPECT_EQ(ini.read_string(" osaka ", "IDO"), "");
}

TEST_F(IniFile, WriteEditsShiftJisCrlfFileByteForByte) {
  put(path(), sjis_file);
  const ini_file ini(path());

  ini.write_integer("ゾ", "ido", -7);
  std::string expected = sjis_file;
  // The expected text is edited in step with the file. The new value is four bytes shorter than
  // the six of -33.75, so everything behind it has to shift while the blanks around the value
  // stay.
  expected.replace(expected.find("-33.75"), 6, "-7");
  // A fatal check, because the next steps build on this text and would only repeat the same
  // difference.
  ASSERT_EQ(get(path()), expected);

  // A new key goes right after the section's last key line, with CRLF.
  ini.write_integer("表ソー", "INDEX", 3);
  // 14 is the length of "KEIDO=139.25\r\n" (6 + 6 + 2), so the insertion lands at the start of the
  // following line.
  expected.insert(expected.find("KEIDO=139.25\r\n") + 14, "INDEX=3\r\n");
  ASSERT_EQ(get(path()), expected);

  // A new section is appended, its name in Shift_JIS (東京 = 93 8C 8B 9E).
  ini.write_integer("東京", "IDO", 35);
  expected += "[\x93\x8C\x8B\x9E]\r\nIDO=35\r\n";
  ASSERT_EQ(get(path()), expected);

  // A new object reads the stored file, so the values below come from what was written and not
  // from what the writing object may hold.
  const ini_file reread(path());
  EXPECT_EQ(reread.read_integer("ゾ", "IDO", 0), -7);
  EXPECT_EQ(reread.read_integer("表ソー", "index", 0), 3);
  EXPECT_EQ(reread.read_integer("東京", "IDO", 0), 35);
  EXPECT_EQ(entries(), file_and_lock);
}

struct write_case {
  const char* name;
  // A std::string and not a C string, because one row holds a NUL byte and gives its length: 12
  // bytes before, 16 after the four of "Y=1\n" are added.
  std::string before;
  const char* section;
  const char* key;
  int value;
  std::string after;
};

TEST_F(IniFile, WriteChangesOnlyWhatItMust) {
  // A replaced value touches only its own characters: "X= ;c" becomes "X= 5;c", with the blank and
  // the comment kept. A new key in an unterminated last line gets a break before it and none
  // after, so "X=1" becomes "X=1\nY=2"; a new section there is terminated, with the line break the
  // file already uses. A header without ']' still ends the section above it, so Y=2 goes before
  // "[B".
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
      {"comment after the value stays", "[SYSTEM]\nINDEX=0 ; last used\n", "SYSTEM", "INDEX", 1,
       "[SYSTEM]\nINDEX=1 ; last used\n"},
      {"comment right after the value", "[A]\r\nX=12;c\r\n", "A", "X", 5, "[A]\r\nX=5;c\r\n"},
      {"empty value before a comment", "[A]\nX= ;c\n", "A", "X", 5, "[A]\nX= 5;c\n"},
  };
  for (const auto& c : cases) {
    put(path(), c.before);
    // The object is made after put(), so that it opens this row's bytes and not those of the row
    // before.
    ini_file(path()).write_integer(c.section, c.key, c.value);
    EXPECT_EQ(get(path()), c.after) << c.name;
  }
  EXPECT_EQ(entries(), file_and_lock);
}

TEST_F(IniFile, WriteCreatesAMissingFile) {
  // Opening a path with no file must not throw; the file comes into being with the write.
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
  // Written out, "Y=Z=1" would read back as key Y with the value "Z=1", and "; Y=1" as a comment.
  // The header "[B]C]" would read as B, and the line break would split the last key into two
  // lines.
  EXPECT_THROW(ini.write_integer("A", "Y=Z", 1), platform_error);
  EXPECT_THROW(ini.write_integer("A", "; Y", 1), platform_error);
  EXPECT_THROW(ini.write_integer("B]C", "X", 1), platform_error);
  EXPECT_THROW(ini.write_integer("B", "X\nY", 1), platform_error);
  // Also shows that no [B] header was appended before its bad key was refused.
  EXPECT_EQ(get(path()), before);
}

// Pseudo-random bytes rich in the characters the reader looks at: reading
// them must not fail, and a write must append a section that reads back
// while leaving every byte before it as it was.
TEST_F(IniFile, GarbageNeitherCrashesReadingNorIsDamagedByWriting) {
  const char markers[] = {'\0', '\n', '\r', '[', ']', '=', ';', ' ', '\xEF', '\x81', '\x5C'};
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    // The seed fixes the whole sequence, so a failure comes back on the next run. The unsigned
    // arithmetic below wraps at 2^32 by definition.
    std::uint32_t state = seed * 2654435761u;
    std::string bytes = seed % 2 == 0 ? "\xEF\xBB\xBF" : "";  // UTF-8 and Shift_JIS paths
    for (int i = 0; i < (1 << 18); ++i) {
      state = state * 1664525u + 1013904223u;
      // The top byte is used because the low bits of such a generator repeat after short periods.
      const std::uint32_t r = state >> 24;
      // About one byte in four is a marker: r = 13 gives 13 % 11 = 2, the '\r'. Other values of r
      // are spread by an odd factor, so no two of them give the same byte: r = 64 gives 448, which
      // is C0 after the cast.
      bytes += r < 64 ? markers[r % sizeof markers] : static_cast<char>(r * 7);
    }
    const ini_file ini = load(bytes);
    // The values are thrown away; the point is that reading a section with such a name, even with
    // a key that is itself the separator, does not throw.
    for (const std::string& name : ini.section_names()) {
      (void)ini.read_float(name, "IDO", 0);
      (void)ini.read_integer(name, "=", 0);
    }
    ini.write_integer("Appended", "IDO", 42);
    const std::string after = get(path());
    // A shorter file has lost bytes; stopping here keeps the next line from printing a quarter of
    // a megabyte of difference for it.
    ASSERT_GE(after.size(), bytes.size());
    // Only the old length is compared, since the new section follows it, possibly after a break
    // for an unterminated last line.
    EXPECT_EQ(after.substr(0, bytes.size()), bytes) << "seed " << seed;
    EXPECT_EQ(ini_file(path()).read_integer("appended", "ido", 0), 42) << "seed " << seed;
  }
}

TEST_F(IniFile, CommentsAfterValuesAreNotPartOfThem) {
  const ini_file ini = load(
      "[A]\nIDO=35.5 ; the office\nKEIDO=139.75;east\nNOTE=; nothing\n"
      "[SYSTEM]\nINDEX=1 ; 0 is home\n");
  EXPECT_EQ(ini.read_float("A", "IDO", 0), 35.5);
  EXPECT_EQ(ini.read_float("A", "KEIDO", 0), 139.75);
  EXPECT_EQ(ini.read_string("A", "NOTE"), "");
  // With the comment cut off nothing is left of the value, so the caller's default of -1 comes
  // back.
  EXPECT_EQ(ini.read_float("A", "NOTE", -1), -1);
  EXPECT_EQ(ini.read_integer("SYSTEM", "INDEX", -1), 1);
}

// ３５．０１１６, １３５．７６８１, －１２ and １ as typed with a Japanese
// input method, in a UTF-8 and a Shift_JIS file.
TEST_F(IniFile, FullWidthNumbersReadAsTheirAsciiForms) {
  // Both files hold the same numbers. In Shift_JIS the digits are 82 4F to 82 58, so ３ is 82 52,
  // whose second byte alone would be the letter R; the text has to be decoded before digits are
  // looked for.
  const std::string files[] = {
      "[京都]\nIDO=３５．０１１６\nKEIDO=１３５．７６８１\nX=－１２\n[SYSTEM]\nINDEX=１\n",
      "[\x8B\x9E\x93\x73]\r\nIDO=\x82\x52\x82\x54\x81\x44\x82\x4F\x82\x50\x82\x50\x82\x55\r\n"
      "KEIDO=\x82\x50\x82\x52\x82\x54\x81\x44\x82\x56\x82\x55\x82\x57\x82\x50\r\n"
      "X=\x81\x7C\x82\x50\x82\x51\r\n[SYSTEM]\r\nINDEX=\x82\x50\r\n",
  };
  for (const std::string& file : files) {
    const ini_file ini = load(file);
    // Compared exactly: the full-width text must give the very double that the ASCII literal
    // gives.
    EXPECT_EQ(ini.read_float("京都", "IDO", 0), 35.0116);
    EXPECT_EQ(ini.read_float("京都", "KEIDO", 0), 135.7681);
    EXPECT_EQ(ini.read_integer("京都", "X", 0), -12);
    EXPECT_EQ(ini.read_integer("SYSTEM", "INDEX", -1), 1);
  }
}

TEST_F(IniFile, SitesReadAlikeUnderADecimalCommaLocale) {
  const ini_file ini = load("[A]\nIDO=35.5\nKEIDO=139,25\n");
  // Copied into a string because the next setlocale call may overwrite the storage the pointer
  // refers to.
  const std::string saved = ::setlocale(LC_NUMERIC, nullptr);
  if (::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    TOVALIN_CANNOT_RUN("de_DE.UTF-8 is not installed");
  }
  // Both values are read under the German locale but compared after it is restored. The locale
  // belongs to the whole process and would otherwise reach later tests. A point and a comma must
  // both work as the decimal mark.
  const double latitude = ini.read_float("A", "IDO", 0);
  const double longitude = ini.read_float("A", "KEIDO", 0);
  ::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(latitude, 35.5);
  EXPECT_EQ(longitude, 139.25);
}

TEST_F(IniFile, ReadNumberSaysWhatIsWrongWithAValue) {
  const ini_file ini = load("[A]\nIDO=35.5\nKEIDO=\nX=abc ; note\nY=95.5\nZ=-90\n");
  const struct {
    const char* section;
    const char* key;
    value_status status;
    double value;
    const char* problem;
  } cases[] = {
      {"A", "IDO", value_status::ok, 35.5, ""},
      {"A", "Z", value_status::ok, -90, ""},  // the ends belong to the range
      {"A", "KEIDO", value_status::empty, 0, "KEIDO of [A]: empty"},
      {"A", "X", value_status::not_a_number, 0, "X of [A]: not a number: \"abc\""},
      {"A", "Y", value_status::out_of_range, 95.5, "Y of [A]: out of range [-90, 90]: \"95.5\""},
      {"A", "W", value_status::missing, 0, "W of [A]: missing"},
      {"B", "IDO", value_status::missing, 0, "IDO of [B]: missing"},
  };
  for (const auto& c : cases) {
    const number_reading r = ini.read_number(c.section, c.key, -90, 90);
    EXPECT_EQ(r.status, c.status) << c.key;
    // An out-of-range reading still carries its number, 95.5 for Y, while a missing, empty or
    // unreadable one carries 0. The status therefore has to be looked at before a 0 is taken for a
    // coordinate.
    EXPECT_EQ(r.value, c.value) << c.key;
    EXPECT_EQ(r.problem(c.section, c.key), c.problem);
  }
  // The window still takes an out-of-range value as it stands.
  EXPECT_EQ(ini.read_float("A", "Y", 0), 95.5);
}

struct file_edit_case {
  const char* name;
  std::string before;
  std::function<void(ini_editor&)> edit;
  std::string after;
};

TEST_F(IniFile, EditsChangeOnlyTheirLinesInOneWrite) {
  const std::vector<file_edit_case> cases = {
      {"add a site before SYSTEM", "[Tokyo]\r\nIDO=35\r\n\r\n[SYSTEM]\r\nINDEX=0\r\n",
       [](ini_editor& e) {
         // The section goes directly before the [SYSTEM] header, which leaves the old blank line
         // above the new site and none below it.
         e.add_section("Osaka", {{"IDO", "34.69"}, {"KEIDO", "135.50"}}, "system");
       },
       "[Tokyo]\r\nIDO=35\r\n\r\n[Osaka]\r\nIDO=34.69\r\nKEIDO=135.50\r\n[SYSTEM]\r\nINDEX=0\r\n"},
      {"add a site after a last line without a break", "[A]\nX=1",
       [](ini_editor& e) {
         e.add_section("B", {{"IDO", "1"}});
       },
       "[A]\nX=1\n[B]\nIDO=1\n"},
      {"add a site in Shift_JIS", "[\x8B\x9E\x93\x73]\r\nIDO=35\r\n",
       [](ini_editor& e) {
         // Names are passed as UTF-8 and stored in the encoding of the file, here Shift_JIS with
         // CRLF.
         e.add_section("京都御所", {{"IDO", "35.0"}}, "京都");
       },
       "[\x8B\x9E\x93\x73\x8C\xE4\x8F\x8A]\r\nIDO=35.0\r\n[\x8B\x9E\x93\x73]\r\nIDO=35\r\n"},
      {"remove a site, keeping the comment before the next",
       "; sites\n[A]\nIDO=1\n; B is home\n[B]\nIDO=2\n[SYSTEM]\nINDEX=1\n",
       [](ini_editor& e) { e.remove_section("a"); },
       "; sites\n; B is home\n[B]\nIDO=2\n[SYSTEM]\nINDEX=1\n"},
      {"remove a site and its hidden duplicates", "[A]\nX=1\n[B]\n[a]\nX=2\n",
       [](ini_editor& e) { EXPECT_TRUE(e.remove_section(" A ")); }, "[B]\n"},
      {"remove the last site, unterminated", "[A]\nX=1\n[B]\nY=2",
       [](ini_editor& e) { e.remove_section("B"); }, "[A]\nX=1\n"},
      {"several edits see each other", "[SYSTEM]\nINDEX=3\n",
       [](ini_editor& e) {
         e.add_section("A", {{"IDO", "1"}}, "SYSTEM");
         // Relies on the section added one line above. The checks through e.file() show the edited
         // text while the callback is still running, before update_ini_file() has returned.
         e.set_value("A", "KEIDO", "2");
         e.set_value("SYSTEM", "INDEX", "0");
         EXPECT_EQ(e.file().section_names(), (names{"A", "SYSTEM"}));
         EXPECT_EQ(e.file().read_integer("SYSTEM", "INDEX", -1), 0);
       },
       "[A]\nIDO=1\nKEIDO=2\n[SYSTEM]\nINDEX=0\n"},
      {"nothing to remove writes nothing", "[A]\n",
       [](ini_editor& e) { EXPECT_FALSE(e.remove_section("B")); }, "[A]\n"},
  };
  for (const auto& c : cases) {
    put(path(), c.before);
    update_ini_file(path(), c.edit);
    EXPECT_EQ(get(path()), c.after) << c.name;
  }
}

struct file_refused_case {
  const char* name;
  // Kept per row because the encoding of the existing file decides one of the refusals.
  std::string before;
  std::function<void(ini_editor&)> edit;
  file_reason reason;
};

// Every refusal drops the whole update: the file stays as it was.
TEST_F(IniFile, EditsThatWouldNotReadBackAreRefused) {
  const std::string sites = "[Tokyo]\nIDO=35\n[SYSTEM]\nINDEX=0\n";
  const std::string sjis = "[\x8B\x9E\x93\x73]\r\nIDO=35\r\n";
  const std::vector<file_refused_case> cases = {
      {"a site that is there", sites, [](ini_editor& e) { e.add_section("TOKYO", {}); },
       file_reason::invalid_edit},
      {"before a site that is not", sites,
       [](ini_editor& e) { e.add_section("Osaka", {}, "Nagoya"); }, file_reason::invalid_edit},
      {"a key given twice", sites,
       [](ini_editor& e) {
         // Keys fold ASCII case, so IDO and ido are one key, and the second value could never be
         // read back.
         e.add_section("Osaka", {{"IDO", "1"}, {"ido", "2"}});
       },
       file_reason::invalid_edit},
      {"a good edit, then a bad one", sites,
       [](ini_editor& e) {
         // Valid by itself, and undone with the rest: the second add throws out of the callback,
         // and the file must not show the first.
         e.add_section("Osaka", {{"IDO", "34.7"}});
         e.add_section("Osaka", {});
       },
       file_reason::invalid_edit},
      {"a value with a comment", sites, [](ini_editor& e) { e.set_value("Tokyo", "IDO", "35;x"); },
       file_reason::bad_name},
      {"a value with a blank at an end", sites,
       [](ini_editor& e) { e.set_value("Tokyo", "IDO", " 35"); }, file_reason::bad_name},
      {"a value with a line break", sites,
       [](ini_editor& e) { e.set_value("Tokyo", "IDO", "35\n[X]"); }, file_reason::bad_name},
      {"a site name with ']'", sites, [](ini_editor& e) { e.add_section("A]B", {}); },
       file_reason::bad_name},
      {"a name that is not UTF-8", sites, [](ini_editor& e) { e.add_section("\xFF", {}); },
       file_reason::bad_name},
      {"Hangul in a Shift_JIS file", sjis,
       [](ini_editor& e) {
         // The bytes are U+D55C in UTF-8, a valid name for which Shift_JIS has no character, hence
         // the encoding reason and not bad_name.
         e.add_section("\xED\x95\x9C", {{"IDO", "37.5"}});
       },
       file_reason::encoding},
  };
  for (const auto& c : cases) {
    put(path(), c.before);
    try {
      update_ini_file(path(), c.edit);
      ADD_FAILURE() << c.name << ": not refused";
    } catch (const sites_error& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.name << ": " << e.detail();
      if (c.reason == file_reason::encoding) {
        EXPECT_NE(e.detail().find("cannot be written in Shift_JIS"), std::string::npos);
      }
    }
    EXPECT_EQ(get(path()), c.before) << c.name;
  }
}

}  // namespace
}  // namespace tovalin
