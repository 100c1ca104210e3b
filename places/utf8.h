#pragma once
// UTF-8 to code points and back, for the gazetteer's keys.

#include <string>
#include <string_view>

namespace tovalin::places {

// The code points of UTF-8 text; each byte that does not begin a well-formed
// sequence (an overlong form, a surrogate, a stray continuation byte) gives
// U+FFFD and the decoding goes on at the next byte.
std::u32string decode_utf8(std::string_view text);

// UTF-8 of code points; one outside Unicode or a surrogate gives U+FFFD.
std::string encode_utf8(std::u32string_view text);

}  // namespace tovalin::places
