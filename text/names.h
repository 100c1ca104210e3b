#pragma once
// Names as people type them: blanks around them, ASCII case, and how far
// one is from another (for "did you mean"); the characters no name should
// hold, and the form two names are compared in to tell whether a reader
// could take one for the other.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovalin {

// An ASCII capital letter as lower case; every other byte as it is.
char fold_ascii(char c);

// Blanks around names and values: ASCII white space other than LF. None of
// these bytes can be the second byte of a CP932 character.
bool is_blank(char c);
std::string_view trim(std::string_view s);

// Equal after folding ASCII letters to lower case (other bytes as they are).
bool same_name(std::string_view a, std::string_view b);
// Levenshtein distance between two names after the same folding: the
// bytes inserted, deleted or replaced to turn a into b. For "did you mean".
std::size_t name_distance(std::string_view a, std::string_view b);
// The same for names already folded, compared byte for byte and, under 128
// bytes, without allocating: for a search that folds once and compares
// many times (the tz database's names).
std::size_t folded_name_distance(std::string_view a, std::string_view b);

// Unicode White_Space at both ends of UTF-8 text: ASCII blanks, line breaks,
// U+00A0, U+3000 (the ideographic space an input method types) and the other
// spaces. Bytes that are not UTF-8 are kept.
std::string_view trim_spaces(std::string_view utf8);

// Characters that change how a terminal or a bidirectional text shows the
// text around them rather than showing themselves: C0 (TAB included), DEL,
// C1 (U+0080 to U+009F), the line and paragraph separators U+2028 and
// U+2029, the bidirectional marks (U+061C, U+200E, U+200F), embeddings and
// overrides (U+202A to U+202E) and isolates (U+2066 to U+2069).
bool is_control_character(char32_t c);

// The first such character of UTF-8 text, or nullopt.
std::optional<char32_t> first_control_character(std::string_view utf8);

// Characters that show nothing, so that a name holding one looks like
// another or blank: the default-ignorable format characters (the soft hyphen
// U+00AD, the combining grapheme joiner U+034F, the Mongolian vowel
// separator and free variation selectors U+180B to U+180F, the zero-width
// space, joiners and marks U+200B to U+200F, the word joiner and invisible
// operators U+2060 to U+206F, U+FEFF, the shorthand and musical format
// controls, the tag characters U+E0000 to U+E007F, U+FFF0 to U+FFF8), the
// Hangul fillers (U+115F, U+1160, U+3164, U+FFA0) and the Khmer inherent
// vowels (U+17B4, U+17B5). The variation selectors U+FE00 to U+FE0F and
// U+E0100 to U+E01EF, which choose a kanji's or an emoji's form, are not.
bool is_invisible_character(char32_t c);

// The first such character of UTF-8 text, or nullopt.
std::optional<char32_t> first_invisible_character(std::string_view utf8);

// The form two names are compared in: NFKC (full-width "ＳＹＳＴＥＭ" reads
// "SYSTEM", U+3000 reads as a space), invisible characters removed, Unicode
// White_Space trimmed at both ends, ASCII letters in lower case. Text that is
// not UTF-8 is only trimmed and folded.
std::string fold_name(std::string_view utf8);

}  // namespace tovalin
