#pragma once
// Place names turned into search keys, so that what a person types meets
// what the gazetteer holds whatever the width, case, accents or kana: a key
// is a sequence of code points compared as it is.

#include <optional>
#include <string>
#include <string_view>

namespace tovalin::places {

// The key of a name or of a typed query (UTF-8; invalid bytes become
// U+FFFD): full-width ASCII as ASCII, half-width katakana as full-width,
// katakana as hiragana, Latin letters in lower case without accents
// ("Ōsaka" and "ＯＳＡＫＡ" give "osaka"), the small ヶ and ヵ of names as
// the large ケ and カ (鶴ヶ島 and 鶴ケ島 give one key), blanks and punctuation left out,
// and the Latin spellings of a Japanese long vowel or of ん before b, m, p
// made one ("Toukyou", "Tōkyō" and "Tokyo" give "tokyo"; "Shimbashi" and
// "Shinbashi" give "shinbashi"). Empty when nothing is left.
std::u32string search_key(std::string_view utf8);

// The Latin spellings of one sound made one, as search_key makes them: ou,
// oo to o; uu to u; aa to a; m after a vowel and before b, m or p to n.
std::u32string fold_latin_spelling(std::u32string key);

// The Hepburn romanisation of a key made only of hiragana (a key holds
// katakana as hiragana), folded as search_key folds Latin letters
// ("かまくら" gives "kamakura", "とうきょう" gives "tokyo"); nullopt for a key
// with anything else in it, or an empty one.
std::optional<std::u32string> romaji_key(std::u32string_view key);

// The key without a Japanese municipality's suffix (市, 区, 町, 村, and 都
// after two or more kanji), so that "鎌倉" is the whole name of 鎌倉市 and
// "東京" of 東京都; nullopt when the key has no such suffix or would be left
// empty.
std::optional<std::u32string> without_municipal_suffix(std::u32string_view key);

// The key of a romanised Japanese name without its municipality's suffix
// after a hyphen ("Toyama-shi", "Arai-chō", "Ōta-ku" give "toyama", "arai",
// "ota"), so that the bare name is the whole name; nullopt for a name
// without one.
std::optional<std::u32string> without_romanised_suffix(std::string_view name);

}  // namespace tovalin::places
