#pragma once
// The encodings a sites file comes in. Windows-made files are Shift_JIS (code
// page 932) or, from a Unicode editor, UTF-16 with a byte-order mark;
// Linux-made ones UTF-8. Every text handed out is UTF-8.

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tovalin {

enum class text_encoding {
  utf8,           // well-formed UTF-8, with or without a byte-order mark
  utf8_repaired,  // a UTF-8 byte-order mark before bytes that are not all UTF-8
  cp932,          // anything else without a byte-order mark
  utf16le,        // after the byte-order mark FF FE
  utf16be,        // after the byte-order mark FE FF
};

bool is_utf16(text_encoding e);

struct detected_encoding {
  text_encoding encoding;
  std::size_t text_begin;  // bytes of the byte-order mark, 0 when none
};

// A byte-order mark declares UTF-8 or UTF-16 even if units after it are
// broken (those decode to U+FFFD); without one, a file is UTF-8 only when all
// of it is, else Shift_JIS.
detected_encoding detect_encoding(std::string_view bytes);

// Well-formed UTF-8: no overlongs, surrogates or code points past U+10FFFF.
bool is_valid_utf8(std::string_view s);

bool is_ascii(std::string_view s);

// The CP932 spelling of UTF-8 text; false when some character has none.
bool to_cp932(std::string_view utf8, std::string& out);

// UTF-16 code units (no byte-order mark) as UTF-8. An unpaired surrogate or
// an odd last byte becomes U+FFFD, and exact is then false: the text no
// longer spells those bytes.
std::string utf16_to_utf8(std::string_view bytes, bool big_endian, bool& exact);

// Well-formed UTF-8 as UTF-16 code units (no byte-order mark).
std::string utf8_to_utf16(std::string_view utf8, bool big_endian);

// Turns one line of a file (no line break in it) into UTF-8; UTF-16 files are
// brought to UTF-8 whole before their lines are looked at. One decoder
// serves a whole file, for reading and for locating lines to edit, so both
// always see the same text. A byte that does not decode becomes U+FFFD and
// never swallows the ASCII byte after it ('=', ']', a blank).
class line_decoder {
 public:
  explicit line_decoder(text_encoding e);
  ~line_decoder();
  line_decoder(const line_decoder&) = delete;
  line_decoder& operator=(const line_decoder&) = delete;

  // The decoded line; a view of raw when no conversion is needed, otherwise
  // of a buffer reused by the next call.
  std::string_view decode(std::string_view raw);

 private:
  std::string_view repair_utf8(std::string_view raw);
  std::string_view from_cp932(std::string_view raw);

  text_encoding encoding_;
  iconv_t cd_;
  std::string out_;
};

}  // namespace tovalin
