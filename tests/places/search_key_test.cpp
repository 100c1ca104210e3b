// Search keys: what a person may type for a name and what the data holds
// meet in one key.

#include "places/search_key.h"

#include <gtest/gtest.h>

#include <span>

#include "places/utf8.h"

namespace tovalin::places {
namespace {

std::string key_text(std::string_view typed) {
  return encode_utf8(search_key(typed));
}

TEST(SearchKey, FoldsWidthCaseAccentsKanaAndPunctuation) {
  const struct {
    const char* typed;
    const char* key;
  } cases[] = {
      {"Kamakura", "kamakura"},
      {"ＫＡＭＡＫＵＲＡ", "kamakura"},  // full-width Latin
      {"Tōkyō", "tokyo"},                // macrons
      {"Tôkyô", "tokyo"},                // circumflexes, as some keyboards write them
      {"Toukyou", "tokyo"},              // long vowels spelled out
      {"Oosaka", "osaka"},
      {"Shimbashi", "shinbashi"},  // Hepburn's m before b
      {"São Paulo", "saopaulo"},   // blanks and accents left out
      {"Ærøskøbing", "aeroskobing"},
      {"Hồ Chí Minh", "hochiminh"},  // Latin Extended Additional
      {"Saint-Étienne", "saintetienne"},
      {"カマクラ", "かまくら"},  // katakana as hiragana
      {"ｶﾏｸﾗ", "かまくら"},      // half-width katakana
      {"ｶﾞｯｺｳ", "がっこう"},     // a half-width voiced mark joins its kana
      {"ﾊﾟﾘ", "ぱり"},
      {"鎌倉　市", "鎌倉市"},  // an ideographic space
      {"グラーフ=ライネ", "ぐらーふらいね"},
      {"  ,.-", ""},
      {"\xff", "\xEF\xBF\xBD"},  // a byte that is not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(key_text(c.typed), c.key) << c.typed;
}

// Every kana that a sound mark composes with, and the one code point it
// makes, from Unicode 14 data (Python's unicodedata: NFC of kana + U+3099 or
// U+309A, NFKC of half-width kana + U+FF9E or U+FF9F).
struct sound_mark_row {
  std::u32string_view kana, composed;
};
constexpr sound_mark_row voiced_rows[] = {
    {U"うかきくけこさしすせそたちつてとはひふへほゝ",
     U"ゔがぎぐげござじずぜぞだぢづでどばびぶべぼゞ"},
    {U"ウカキクケコサシスセソタチツテトハヒフヘホワヰヱヲヽ",
     U"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボヷヸヹヺヾ"},
    {U"ｦｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎﾜ", U"ヺヴガギグゲゴザジズゼゾダヂヅデドバビブベボヷ"},
};
constexpr sound_mark_row semi_voiced_rows[] = {
    {U"はひふへほ", U"ぱぴぷぺぽ"},
    {U"ハヒフヘホ", U"パピプペポ"},
    {U"ﾊﾋﾌﾍﾎ", U"パピプペポ"},
};

// A kana and its mark, in any of the mark's forms (combining, spacing as
// typed alone, half-width), give the key of the precomposed kana.
TEST(SearchKey, AKanaWithASoundMarkIsItsPrecomposedKana) {
  const auto check = [](std::span<const sound_mark_row> rows, std::u32string_view marks) {
    for (const sound_mark_row& row : rows) {
      ASSERT_EQ(row.kana.size(), row.composed.size());
      for (std::size_t i = 0; i < row.kana.size(); ++i) {
        const std::u32string composed_key = search_key(encode_utf8(row.composed.substr(i, 1)));
        ASSERT_EQ(composed_key.size(), 1u) << encode_utf8(row.composed.substr(i, 1));
        for (const char32_t mark : marks) {
          const std::u32string typed = {row.kana[i], mark};
          EXPECT_EQ(search_key(encode_utf8(typed)), composed_key)
              << encode_utf8(typed) << " U+" << std::hex << static_cast<unsigned>(mark);
        }
      }
    }
  };
  check(voiced_rows, U"\u3099\u309B\uFF9E");
  check(semi_voiced_rows, U"\u309A\u309C\uFF9F");
  // A mark that composes with nothing is left out.
  EXPECT_EQ(key_text("あ\u3099ﾝﾟ"), "あん");
}

TEST(SearchKey, KanaReadsAsHepburnRomaji) {
  const struct {
    const char* kana;
    const char* romaji;
  } cases[] = {
      {"かまくら", "kamakura"}, {"とうきょう", "tokyo"},    {"おおさか", "osaka"},
      {"さっぽろ", "sapporo"},  {"しんじゅく", "shinjuku"}, {"ちゅうおう", "chuo"},
      {"まっちゃ", "matcha"},   {"じょうえつ", "joetsu"},   {"ふぁみりー", "famirii"},
      {"ぐんま", "gunma"},      {"しんばし", "shinbashi"},  {"にいがた", "niigata"},
      {"ゔぃ", "vi"},
  };
  for (const auto& c : cases) {
    const std::optional<std::u32string> romaji = romaji_key(search_key(c.kana));
    ASSERT_TRUE(romaji.has_value()) << c.kana;
    EXPECT_EQ(encode_utf8(*romaji), c.romaji) << c.kana;
  }
  EXPECT_FALSE(romaji_key(search_key("鎌倉")).has_value());
  EXPECT_FALSE(romaji_key(search_key("かまkura")).has_value());
  EXPECT_FALSE(romaji_key(U"").has_value());
}

TEST(SearchKey, AMunicipalitysSuffixComesOffButNotTheWholeName) {
  EXPECT_EQ(without_municipal_suffix(U"鎌倉市"), U"鎌倉");
  EXPECT_EQ(without_municipal_suffix(U"湯河原町"), U"湯河原");
  EXPECT_EQ(without_municipal_suffix(U"東京都"), U"東京");
  EXPECT_EQ(without_municipal_suffix(U"京都"), std::nullopt);  // 京都 is not 京
  EXPECT_EQ(without_municipal_suffix(U"市"), std::nullopt);
  EXPECT_EQ(without_municipal_suffix(U"仙台"), std::nullopt);
  EXPECT_EQ(without_romanised_suffix("Toyama-shi"), U"toyama");
  EXPECT_EQ(without_romanised_suffix("Arai-chō"), U"arai");
  EXPECT_EQ(without_romanised_suffix("Hashimoto"), std::nullopt);
  EXPECT_EQ(without_romanised_suffix("-shi"), std::nullopt);
}

TEST(Utf8, RoundTripsAndRejectsMalformedSequences) {
  const std::string text = "a\xC3\xA9\xE9\x8E\x8C\xF0\x9F\x8C\x99";  // a é 鎌 🌙
  EXPECT_EQ(decode_utf8(text), U"a\u00E9\u938C\U0001F319");
  EXPECT_EQ(encode_utf8(decode_utf8(text)), text);
  EXPECT_EQ(decode_utf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong '/'
  EXPECT_EQ(decode_utf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
  EXPECT_EQ(decode_utf8("\xE9\x8E"), U"\uFFFD\uFFFD");            // cut short
}

}  // namespace
}  // namespace tovalin::places
