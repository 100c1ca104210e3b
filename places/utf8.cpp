/*
 * Converts between UTF-8 bytes and code points, letting libunistring judge multi-byte sequences on
 * the way in and building the bytes by hand on the way out. Both directions put U+FFFD in place of
 * what they can't convert, so malformed text doesn't survive a round trip unchanged.
 */
#include "places/utf8.h"

#include <unistr.h>

#include <cstdint>

namespace tovalin::places {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool is_surrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    ucs4_t c = 0;
    const int length =
        u8_mbtoucr(&c, reinterpret_cast<const std::uint8_t*>(text.data() + i), text.size() - i);
    // A byte that begins no well-formed sequence: U+FFFD for it alone.
    out.push_back(length > 0 ? c : replacement);
    // A malformed or cut-off sequence gives a negative length; stepping one byte then keeps the
    // loop moving.
    i += length > 0 ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c > 0x10FFFF || is_surrogate(c)) c = replacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // U+014D gives 0xC5 0x8D: the top five bits, then the low six.
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | c >> 18));
      out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace tovalin::places
