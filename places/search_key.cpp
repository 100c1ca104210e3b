#include "places/search_key.h"

#include <array>

#include "places/utf8.h"

namespace tovalin::places {

namespace {

// The unaccented lower-case letter of each Latin letter from U+00C0 to
// U+024F and from U+1E00 to U+1EFF, by its canonical decomposition (Unicode
// 15 data); '*' for a ligature spelled out by ligatures[], '~' for a code
// point kept as it is (×, ÷ and a few letters with no Latin base).
constexpr std::string_view latin_1_to_b =
    "aaaaaa*ceeeeiiiidnooooo~ouuuuy**aaaaaa*ceeeeiiiidnooooo~ouuuuy*y"
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkklllllll"
    "lllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs"
    "bb~~bboccdddd~eeeffgg~iikkl~mnnooo**pprsss~ttttuuuvyyzzzzz~~~~~~"
    "~~~~*********aaiioouuuuuuuuuueaaaa**~~ggkkoooo~~j***gg~~nnaa**~~"
    "aaaaeeeeiiiioooorrrruuuusstt~~hh~d**zzaaeeooooooooyylntj~~acclts"
    "z~~bu~eejjqqrryy";
constexpr std::string_view latin_extended_additional =
    "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"
    "mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"
    "wwwwwwwwwwxxxxyyzzzzzzhtwy~~~~s~aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"
    "eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy~~~~~~";
static_assert(latin_1_to_b.size() == 0x250 - 0xC0, "one letter per code point");
static_assert(latin_extended_additional.size() == 0x100, "one letter per code point");

struct ligature {
  char32_t letter;
  const char* spelled;
};
const ligature ligatures[] = {
    {0xC6, "ae"},  {0xE6, "ae"},  {0xDF, "ss"},  {0xDE, "th"},  {0xFE, "th"},  {0x132, "ij"},
    {0x133, "ij"}, {0x152, "oe"}, {0x153, "oe"}, {0x1A2, "oi"}, {0x1A3, "oi"}, {0x1C4, "dz"},
    {0x1C5, "dz"}, {0x1C6, "dz"}, {0x1C7, "lj"}, {0x1C8, "lj"}, {0x1C9, "lj"}, {0x1CA, "nj"},
    {0x1CB, "nj"}, {0x1CC, "nj"}, {0x1E2, "ae"}, {0x1E3, "ae"}, {0x1F1, "dz"}, {0x1F2, "dz"},
    {0x1F3, "dz"}, {0x1FC, "ae"}, {0x1FD, "ae"}, {0x222, "ou"}, {0x223, "ou"},
};

// Full-width katakana of the half-width ones from U+FF66 to U+FF9D.
constexpr std::u32string_view half_width_katakana =
    U"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモ"
    U"ヤユヨラリルレロワン";
static_assert(half_width_katakana.size() == 0xFF9E - 0xFF66, "one kana per code point");

// Kana that a voiced or a semi-voiced sound mark joins into one code point,
// and what they make: Unicode's compositions with U+3099 and U+309A, of the
// key's kana (katakana already as hiragana; ワ ヰ ヱ ヲ as わ ゐ ゑ を, whose
// voiced forms exist only in katakana).
constexpr std::u32string_view voiceable = U"うかきくけこさしすせそたちつてとはひふへほゝわゐゑをヽ";
constexpr std::u32string_view voiced = U"ゔがぎぐげござじずぜぞだぢづでどばびぶべぼゞヷヸヹヺヾ";
constexpr std::u32string_view semi_voiceable = U"はひふへほ";
constexpr std::u32string_view semi_voiced = U"ぱぴぷぺぽ";
static_assert(voiceable.size() == voiced.size(), "one voiced kana per kana");
static_assert(semi_voiceable.size() == semi_voiced.size(), "one semi-voiced kana per kana");

bool is_voiced_mark(char32_t c) {
  return c == 0xFF9E || c == 0x3099 || c == 0x309B;
}
bool is_semi_voiced_mark(char32_t c) {
  return c == 0xFF9F || c == 0x309A || c == 0x309C;
}

// Blanks, punctuation and combining accents: nothing a name is told apart by.
bool left_out(char32_t c) {
  if (c < 0x80)
    return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x206F) || c == 0x00A0 ||
         c == 0x00B7 || c == 0x02BB || c == 0x02BC || c == 0x3000 || c == 0x3001 || c == 0x3002 ||
         c == 0x30FB || c == 0xFF65;
}

// Appends the folded form of one code point whose width is already folded.
void append_letter(std::u32string& key, char32_t c) {
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  char letter = '~';
  if (c >= 0xC0 && c < 0x250) letter = latin_1_to_b[c - 0xC0];
  if (c >= 0x1E00 && c < 0x1F00) letter = latin_extended_additional[c - 0x1E00];
  if (letter == '*') {
    for (const ligature& l : ligatures) {
      if (l.letter == c) key.append(l.spelled, l.spelled + 2);
    }
  } else if (letter != '~') {
    key.push_back(static_cast<char32_t>(letter));
  } else if (c >= 0x30A1 && c <= 0x30F6) {
    append_letter(key, c - 0x60);  // katakana as hiragana
  } else if (c == U'ゕ' || c == U'ゖ') {
    key.push_back(c == U'ゕ' ? U'か' : U'け');  // 六ヶ所 is written 六ケ所 too
  } else {
    key.push_back(c);
  }
}

// A sound mark joins the kana before it; a mark with nothing to join is dropped.
void append_mark(std::u32string& key, bool semi) {
  if (key.empty()) return;
  char32_t& last = key.back();
  const std::size_t at = (semi ? semi_voiceable : voiceable).find(last);
  if (at != std::u32string_view::npos) last = (semi ? semi_voiced : voiced)[at];
}

bool is_latin_vowel(char32_t c) {
  return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

}  // namespace

std::u32string fold_latin_spelling(std::u32string key) {
  std::u32string out;
  out.reserve(key.size());
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char32_t c = key[i];
    const char32_t next = i + 1 < key.size() ? key[i + 1] : 0;
    const char32_t before = out.empty() ? 0 : out.back();
    if ((c == 'u' && (before == 'o' || before == 'u')) || (c == 'o' && before == 'o') ||
        (c == 'a' && before == 'a')) {
      continue;
    }
    if (c == 'm' && (next == 'b' || next == 'p' || next == 'm') && i > 0 &&
        is_latin_vowel(before)) {
      out.push_back('n');
      continue;
    }
    out.push_back(c);
  }
  return out;
}

std::u32string search_key(std::string_view utf8) {
  std::u32string key;
  for (char32_t c : decode_utf8(utf8)) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;  // full-width ASCII
    if (c >= 0xFF66 && c < 0xFF9E) c = half_width_katakana[c - 0xFF66];
    if (is_voiced_mark(c) || is_semi_voiced_mark(c)) {
      append_mark(key, is_semi_voiced_mark(c));
    } else if (!left_out(c)) {
      append_letter(key, c);
    }
  }
  return fold_latin_spelling(std::move(key));
}

std::optional<std::u32string> without_municipal_suffix(std::u32string_view key) {
  constexpr std::u32string_view suffixes = U"市区町村";
  // 東京都 is Tokyo, 京都 is not 京.
  const std::size_t shortest = key.ends_with(U'都') ? 3 : 2;
  if (key.size() < shortest ||
      (suffixes.find(key.back()) == std::u32string_view::npos && !key.ends_with(U'都'))) {
    return std::nullopt;
  }
  return std::u32string(key.substr(0, key.size() - 1));
}

std::optional<std::u32string> without_romanised_suffix(std::string_view name) {
  for (const std::string_view suffix :
       {"-shi", "-ku", "-chō", "-cho", "-machi", "-mura", "-son", "-gun"}) {
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
      std::u32string key = search_key(name.substr(0, name.size() - suffix.size()));
      if (!key.empty()) return key;
    }
  }
  return std::nullopt;
}

}  // namespace tovalin::places
