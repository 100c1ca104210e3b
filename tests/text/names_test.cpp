// Names as a reader sees them: the characters that act instead of showing,
// their escapes on a terminal, the folded form names are compared in, and
// CSV cells a spreadsheet would run as formulas.

#include "text/names.h"

#include <gtest/gtest.h>

#include <string>

#include "text/quoting.h"
#include "text/terminal_text.h"

namespace tovalin {
namespace {

// Each row: a name as given, its first control character (0 for none) and
// how a terminal shows it. Code points from the Unicode charts.
struct control_case {
  const char* name;
  char32_t first_control;
  const char* shown;
};

const control_case control_cases[] = {
    {"大阪", 0, "大阪"},
    {"C:\\sites", 0, "C:\\sites"},  // a backslash is no escape: ordinary names unchanged
    {"\x1b[31mred", 0x1B, "\\e[31mred"},
    {"東京\r大阪", U'\r', "東京\\r大阪"},  // a lone CR would overprint
    {"a\tb", U'\t', "a\\tb"},
    {"a\nb", U'\n', "a\\nb"},
    {"bell\x07", 0x07, "bell\\x07"},
    {"del\x7f", 0x7F, "del\\x7f"},
    {"c1\xc2\x9b"
     "31m",
     0x9B, "c1\\u009b31m"},  // U+009B CSI
    {"abc\xe2\x80\xae"
     "txt.exe",
     0x202E, "abc\\u202etxt.exe"},                             // RIGHT-TO-LEFT OVERRIDE
    {"\xe2\x81\xa6x\xe2\x81\xa9", 0x2066, "\\u2066x\\u2069"},  // LRI ... PDI
    {"rlm\xe2\x80\x8f", 0x200F, "rlm\\u200f"},
    {"line\xe2\x80\xa8sep", 0x2028, "line\\u2028sep"},
    {"\xe3\x80\x80東京", 0, "\xe3\x80\x80東京"},  // U+3000 is a space, not a control
    {"bad\xff", 0, "bad\\xff"},                   // not UTF-8: the byte escaped
};

TEST(ControlCharacters, AreFoundAndEscapedWhileOrdinaryNamesPassUnchanged) {
  for (const control_case& c : control_cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(first_control_character(c.name).value_or(0), c.first_control);
    EXPECT_EQ(terminal_safe(c.name), c.shown);
  }
  EXPECT_EQ(terminal_safe_lines("one\ntwo\x1b"), "one\ntwo\\e");
}

// Each row: a name holding a character that shows nothing, that character
// and how a terminal shows the name. The variation selectors, which choose a
// kanji's or an emoji's form, are not among them.
const control_case invisible_cases[] = {
    {"Osa\xe2\x80\x8bka", 0x200B, "Osa\\u200bka"},  // ZERO WIDTH SPACE
    {"a\xe2\x80\x8d"
     "b",
     0x200D, "a\\u200db"},                                // ZERO WIDTH JOINER
    {"\xef\xbb\xbfOsaka", 0xFEFF, "\\ufeffOsaka"},        // ZERO WIDTH NO-BREAK SPACE
    {"Osa\xe1\xa0\x8eka", 0x180E, "Osa\\u180eka"},        // MONGOLIAN VOWEL SEPARATOR
    {"Osa\xcd\x8fka", 0x034F, "Osa\\u034fka"},            // COMBINING GRAPHEME JOINER
    {"Osaka\xf3\xa0\x81\x81", 0xE0041, "Osaka\\ue0041"},  // TAG LATIN CAPITAL LETTER A
    {"\xe1\x85\xa0", 0x1160, "\\u1160"},                  // HANGUL JUNGSEONG FILLER
    {"\xe3\x85\xa4", 0x3164, "\\u3164"},                  // HANGUL FILLER
    {"\xef\xbe\xa0", 0xFFA0, "\\uffa0"},                  // HALFWIDTH HANGUL FILLER
    {"soft\xc2\xad", 0xAD, "soft\\u00ad"},                // SOFT HYPHEN
    {"\xe8\x91\x9b\xf3\xa0\x84\x80", 0, "\xe8\x91\x9b\xf3\xa0\x84\x80"},  // 葛 + VS17
    {"\xe2\x9d\xa4\xef\xb8\x8f", 0, "\xe2\x9d\xa4\xef\xb8\x8f"},          // ❤ + VS16
};

TEST(InvisibleCharacters, AreFoundEscapedAndIgnoredWhenNamesAreCompared) {
  for (const control_case& c : invisible_cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(first_invisible_character(c.name).value_or(0), c.first_control);
    EXPECT_FALSE(first_control_character(c.name).has_value());
    EXPECT_EQ(terminal_safe(c.name), c.shown);
  }
  EXPECT_EQ(fold_name("Osa\xe2\x80\x8bka"), fold_name("osaka"));
  EXPECT_EQ(fold_name("\xef\xbb\xbf Osaka\xe2\x81\xa0"), "osaka");
  EXPECT_EQ(fold_name("\xe1\x85\xa0"), "");              // looks blank, is blank
  EXPECT_EQ(fold_name("\xef\xbe\xa0\xe3\x85\xa4"), "");  // half-width and compatibility fillers
}

TEST(QuotedInput, EscapesAndBoundsWhatAMessageQuotes) {
  EXPECT_EQ(quoted_input("zz\x1b]0;PWN\x07\r\xff"), "\"zz\\e]0;PWN\\x07\\r\\xff\"");
  const std::string long_query = "\xe6\x9d\xb1" + std::string(200, 'q');  // 東 then 200 q
  EXPECT_EQ(quoted_input(long_query, 10), "\"\xe6\x9d\xb1qqqqqqq\xe2\x80\xa6\" (203 bytes)");
  // Never inside a character: 東京 cut after 4 bytes keeps only 東.
  EXPECT_EQ(quoted_input("\xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd", 4),
            "\"\xe6\x9d\xb1\xe2\x80\xa6\" (9 bytes)");
}

TEST(FoldName, MakesLookalikesEqualAndKeepsDistinctNamesApart) {
  // Pairs a reader would take for one name.
  const std::pair<const char*, const char*> same[] = {
      {"\xef\xbc\xb3\xef\xbc\xb9\xef\xbc\xb3\xef\xbc\xb4\xef\xbc\xa5\xef\xbc\xad", "SYSTEM"},
      {"東京\xe3\x80\x80", "東京"},               // trailing U+3000
      {"\xc2\xa0 lead\t", "lead"},                // U+00A0, blank, TAB
      {"東京\xe3\x80\x80タワー", "東京 タワー"},  // inner U+3000 reads as a space
      {"ｶﾞｲﾄﾞ", "ガイド"},                        // half-width kana
      {"Osaka", "OSAKA"},
  };
  for (const auto& [a, b] : same) EXPECT_EQ(fold_name(a), fold_name(b)) << a;
  EXPECT_NE(fold_name("東京"), fold_name("京都"));
  EXPECT_NE(fold_name("Ärzte"), fold_name("ärzte"));  // only ASCII case folds, as the reader's
  EXPECT_EQ(fold_name("\xe3\x80\x80\xe3\x80\x80"), "");
  EXPECT_EQ(fold_name("bad\xff "), "bad\xff");  // not UTF-8: trimmed and folded only
}

TEST(TrimSpaces, TrimsEveryUnicodeSpaceAtTheEndsOnly) {
  EXPECT_EQ(trim_spaces("\xe3\x80\x80 東 京\xc2\xa0\xe2\x80\x83"),
            "東 京");  // U+3000, U+00A0, U+2003
  EXPECT_EQ(trim_spaces("  "), "");
  EXPECT_EQ(trim_spaces("x\xe3\x80"), "x\xe3\x80");  // a cut character is not a space
}

TEST(CsvField, NeutralisesFormulaTextButKeepsNumbers) {
  const std::pair<const char*, const char*> cells[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+81 3", "'+81 3"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\tx", "'\tx"},
      {"\rx", "\"'\rx\""},
      {"-", "'-"},
      {"-12.5", "-12.5"},
      {"+3", "+3"},
      {"-1e-3", "-1e-3"},
      {"-.5", "-.5"},
      {"大阪", "大阪"},
      {"a=b", "a=b"},
  };
  for (const auto& [text, cell] : cells) EXPECT_EQ(csv_field(text), cell) << text;
  EXPECT_EQ(csv_field(std::string("A\0B", 3)), "AB");  // NUL ends a string for many readers
}

// Edit distances for "did you mean": case folded by name_distance, and the
// same count from folded_name_distance on folded names, short (counted on
// the stack) and long.
TEST(Names, DistancesCountTheBytesToChange) {
  const std::string long_a(140, 'a');
  const std::string long_b = long_a.substr(0, 137) + "bcd";
  const struct {
    std::string a, b;
    std::size_t distance;
  } cases[] = {
      {"Asia/Tokyo", "asia/tokyo", 0}, {"Tokio", "tokyo", 1}, {"", "abc", 3},
      {"kitten", "sitting", 3},        {long_a, long_b, 3},   {long_b, "", 140},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(name_distance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    std::string a = c.a, b = c.b;
    for (char& ch : a) ch = fold_ascii(ch);
    for (char& ch : b) ch = fold_ascii(ch);
    EXPECT_EQ(folded_name_distance(a, b), c.distance) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace tovalin
