// Output helpers: JSON and CSV quoting, locale-free numbers, terminal columns.

#include "text/date_text.h"
#include "text/number_text.h"
#include "text/quoting.h"
#include "text/terminal_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tovalin {
namespace {

// Eclipse durations to the second, rounded: 2m11.5s is 2m12s.
TEST(Durations, MinutesAndSecondsInBothLanguages) {
  // 131.5 rounds to 132 seconds, which is 2 minutes 12, and 3723 is 3600 + 2 * 60 + 3. Exactly 60
  // must already show a minute, with the zero seconds kept. The negative and NaN spans give empty
  // text in both languages.
  const struct {
    double seconds;
    const char* ja;
    const char* en;
  } cases[] = {{131.5, "2分12秒", "2m12s"},       {58.2, "58秒", "58s"}, {60, "1分0秒", "1m00s"},
               {3723, "1時間2分3秒", "1h02m03s"}, {-1, "", ""},          {NAN, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(duration_ja(c.seconds), c.ja) << c.seconds;
    EXPECT_EQ(duration_en(c.seconds), c.en) << c.seconds;
  }
  EXPECT_EQ(hh_mm_ss(7, 4, 31), "07:04:31");
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
  EXPECT_EQ(json_string("大阪"), "\"大阪\"");
  EXPECT_EQ(json_string("a\"b\\c\nd\te\x01"), "\"a\\\"b\\\\c\\nd\\te\\u0001\"");
  EXPECT_EQ(json_string_or_null(""), "null");
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(csv_field("　東 → 28.0度 → 南 [118.0]"), "　東 → 28.0度 → 南 [118.0]");
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_field("two\nlines"), "\"two\nlines\"");
}

TEST(Numbers, ExactAndFixedTextsIgnoreTheLocale) {
  // Copied into a string because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale leaves the locale unchanged, so stopping the test here leaves nothing to
  // restore.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not installed";
  const double third = 1.0 / 3;
  // Proves that the comma locale is really in force; without it the next two checks could pass
  // while testing nothing.
  EXPECT_EQ(std::strtod(exact17(third).c_str(), nullptr), 0.0);  // a comma locale stops at '.'
  EXPECT_EQ(exact17(third), "0.33333333333333331");
  EXPECT_EQ(dot_fixed(-12.3456, 6, 3), "-12.346");
  // Put back before the read-back check, since strtod needs the full stop again, and so that later
  // tests in this process don't inherit the comma.
  std::setlocale(LC_ALL, previous.c_str());
  // Seventeen significant digits are enough to bring any finite double back exactly.
  EXPECT_EQ(std::strtod(exact17(third).c_str(), nullptr), third);
  EXPECT_EQ(exact17(-0.0), "-0");
}

TEST(Columns, LineUpByDisplayWidthWithWideCharactersCountedTwice) {
  EXPECT_EQ(display_width("abc"), 3);
  EXPECT_EQ(display_width("日の出"), 6);
  EXPECT_EQ(display_width("　東 → 1.0度"), 2 + 2 + 3 + 3 + 2);  // the arrow is narrow
  const std::string table =
      aligned_columns({{"日付", "月齢", "x"}, {"2026-01-01", "5.1", ""}, {"a", "12.25", "y"}},
                      {false, true, false});
  // The widths are 10, 5 and 1 with two blanks between columns. 日付 fills 4 of 10 columns and 月齢 4
  // of 5, so 6 + 2 + 1 = 9 blanks separate them. The empty last cell leaves no trailing blanks.
  EXPECT_EQ(table,
            "日付         月齢  x\n"
            "2026-01-01    5.1\n"
            "a           12.25  y\n");
}

TEST(WrapText, BreaksAtBlanksInEnglishAndBetweenWideCharactersInJapanese) {
  // "- one two" takes 9 of the 10 columns. "  three" takes 7, and " four" would make it 12, so it
  // starts a new line.
  EXPECT_EQ(wrap_text("one two three four", 10, "- ", "  "),
            (std::vector<std::string>{"- one two", "  three", "  four"}));
  // Never before 。 or ）, never inside "0 時" (a blank beside a wide
  // character stays with its text).
  EXPECT_EQ(wrap_text("日の出（上縁）。地方時 0 時", 12, "・", "　"),
            (std::vector<std::string>{"・日の出（上", "　縁）。地方", "　時 0 時"}));
  for (const std::string& line :
       wrap_text("時刻はタイムゾーンの地方時。各日を 30 分ごとに調べる。", 20, "・", "　")) {
    EXPECT_LE(display_width(line), 20) << line;
  }
  // A word wider than the limit is kept whole on its own line, not cut.
  EXPECT_EQ(wrap_text("supercalifragilistic", 5, "", ""),
            (std::vector<std::string>{"supercalifragilistic"}));
}

}  // namespace
}  // namespace tovalin
