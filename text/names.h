#pragma once
// Names as people type them: blanks around them, ASCII case, and how far
// one is from another (for "did you mean").

#include <cstddef>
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

}  // namespace tovalin
