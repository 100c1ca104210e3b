// Kana to Hepburn romaji: how a name typed in kana meets the Latin names of
// the gazetteer, which holds no readings of its Japanese names.

#include <string>
#include <vector>

#include "places/search_key.h"

namespace tovalin::places {

namespace {

constexpr char32_t first_hiragana = U'ぁ';  // U+3041
constexpr char32_t small_tsu = U'っ';
constexpr char32_t long_mark = U'ー';

// Hepburn syllables of the hiragana from U+3041 to U+3096, in code order;
// "" for the small っ, ゃ, ゅ and ょ, which change their neighbours.
const char* const syllables[] = {
    "a",  "a",  "i",   "i",  "u",  "u",   "e",  "e",   "o",  "o",  "ka", "ga", "ki", "gi", "ku",
    "gu", "ke", "ge",  "ko", "go", "sa",  "za", "shi", "ji", "su", "zu", "se", "ze", "so", "zo",
    "ta", "da", "chi", "ji", "",   "tsu", "zu", "te",  "de", "to", "do", "na", "ni", "nu", "ne",
    "no", "ha", "ba",  "pa", "hi", "bi",  "pi", "fu",  "bu", "pu", "he", "be", "pe", "ho", "bo",
    "po", "ma", "mi",  "mu", "me", "mo",  "",   "ya",  "",   "yu", "",   "yo", "ra", "ri", "ru",
    "re", "ro", "wa",  "wa", "i",  "e",   "o",  "n",   "vu", "ka", "ke",
};
static_assert(sizeof syllables / sizeof syllables[0] == 0x3096 - 0x3041 + 1,
              "one syllable per hiragana");

// The vowel of the small ゃ, ゅ, ょ and of the small ぁ ぃ ぅ ぇ ぉ; 0 for
// any other kana.
char small_vowel(char32_t c) {
  switch (c) {
    case U'ゃ':
      return 'a';
    case U'ゅ':
      return 'u';
    case U'ょ':
      return 'o';
    case U'ぁ':
      return 'a';
    case U'ぃ':
      return 'i';
    case U'ぅ':
      return 'u';
    case U'ぇ':
      return 'e';
    case U'ぉ':
      return 'o';
    default:
      return 0;
  }
}

bool is_y_sound(char32_t c) {
  return c == U'ゃ' || c == U'ゅ' || c == U'ょ';
}

// きゃ kya, しゃ sha, ちゃ cha, じゃ ja; ふぁ fa, てぃ ti.
void join_small_kana(std::string& before, char32_t c) {
  const char vowel = small_vowel(c);
  if (before.size() < 2) {
    before += is_y_sound(c) ? std::string("y") + vowel : std::string(1, vowel);
    return;
  }
  before.pop_back();                                                 // its vowel
  const bool hushed = before.back() == 'h' || before.back() == 'j';  // sh, ch, j
  if (is_y_sound(c) && !hushed) before.push_back('y');
  before.push_back(vowel);
}

}  // namespace

std::optional<std::u32string> romaji_key(std::u32string_view key) {
  if (key.empty()) return std::nullopt;
  std::vector<std::string> out;
  bool doubled = false;  // a small っ waits for the consonant it doubles
  for (const char32_t c : key) {
    if (c == long_mark) {
      if (out.empty()) continue;
      out.back().push_back(out.back().back());
    } else if (c == small_tsu) {
      doubled = true;
    } else if (c < first_hiragana || c > U'ゖ') {
      return std::nullopt;
    } else if (small_vowel(c) != 0 && !out.empty() && (is_y_sound(c) || out.back().size() >= 2)) {
      join_small_kana(out.back(), c);
    } else {
      std::string syllable = syllables[c - first_hiragana];
      if (syllable.empty()) syllable = std::string("y") + small_vowel(c);  // a ゃ on its own
      if (doubled && syllable.size() >= 2) {
        syllable.insert(syllable.begin(), syllable.rfind("ch", 0) == 0 ? 't' : syllable[0]);
      }
      doubled = false;
      out.push_back(std::move(syllable));
    }
  }
  std::u32string latin;
  for (const std::string& s : out) latin.append(s.begin(), s.end());
  if (latin.empty()) return std::nullopt;
  return fold_latin_spelling(std::move(latin));
}

}  // namespace tovalin::places
