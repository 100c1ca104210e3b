/*
 * Recognises a file's encoding and converts text between it and UTF-8. UTF-16 is converted whole
 * by utf16_to_utf8 and utf8_to_utf16, while line_decoder takes the other encodings line by line,
 * keeping one iconv descriptor and one output buffer across calls. Damaged input becomes U+FFFD on
 * the way to UTF-8, but to_cp932 reports failure instead of substituting.
 */
#include "sites/text_encoding.h"

#include <errno.h>
#include <unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tovalin {

namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_bom = "\xFF\xFE";
constexpr std::string_view utf16be_bom = "\xFE\xFF";
constexpr std::string_view replacement_character = "\xEF\xBF\xBD";  // U+FFFD

// iconv_open reports failure with this value. line_decoder also keeps it to mean that it holds no
// descriptor, so one test serves both cases.
iconv_t no_converter() {
  return reinterpret_cast<iconv_t>(-1);
}

// Length of the well-formed UTF-8 sequence at s[i] (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0; its code point in c.
std::size_t utf8_sequence_length(std::string_view s, std::size_t i, char32_t& c) {
  ucs4_t code_point = 0;
  // A negative result means an ill-formed or cut-off sequence, and both become 0 below. Callers
  // keep i below s.size(), so there is at least one byte to read.
  const int n =
      u8_mbtoucr(&code_point, reinterpret_cast<const std::uint8_t*>(s.data() + i), s.size() - i);
  c = code_point;
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
  char32_t ignored;
  return utf8_sequence_length(s, i, ignored);
}

// Does not check c: surrogates must be filtered out before, as utf16_to_utf8 does. U+3042 takes
// the three-byte branch and gives E3 81 82.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// unit must not exceed 0xFFFF, since the casts drop higher bits; utf8_to_utf16 splits larger code
// points first.
void append_unit(std::string& out, char32_t unit, bool big_endian) {
  const char high = static_cast<char>(unit >> 8);
  const char low = static_cast<char>(unit & 0xFF);
  out += big_endian ? high : low;
  out += big_endian ? low : high;
}

}  // namespace

bool is_utf16(text_encoding e) {
  return e == text_encoding::utf16le || e == text_encoding::utf16be;
}

bool is_valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // ASCII runs dominate; skip them without the per-sequence checks.
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    if (i == s.size()) break;
    const std::size_t n = utf8_sequence_length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

detected_encoding detect_encoding(std::string_view bytes) {
  // substr shortens at the end of the input, so a file of zero or one byte simply compares unequal
  // and needs no length check.
  if (bytes.substr(0, 2) == utf16le_bom) return {text_encoding::utf16le, 2};
  if (bytes.substr(0, 2) == utf16be_bom) return {text_encoding::utf16be, 2};
  if (bytes.substr(0, utf8_bom.size()) == utf8_bom) {
    const bool clean = is_valid_utf8(bytes.substr(utf8_bom.size()));
    return {clean ? text_encoding::utf8 : text_encoding::utf8_repaired, utf8_bom.size()};
  }
  // Empty and pure ASCII input are valid UTF-8 and so never reach the cp932 choice.
  return {is_valid_utf8(bytes) ? text_encoding::utf8 : text_encoding::cp932, 0};
}

bool to_cp932(std::string_view utf8, std::string& out) {
  // ASCII is copied as it is, which also works where iconv offers no CP932 converter.
  if (is_ascii(utf8)) {
    out.assign(utf8);
    return true;
  }
  const iconv_t cd = ::iconv_open("CP932", "UTF-8");
  if (cd == no_converter()) return false;
  // CP932 takes at most two bytes a character and UTF-8 at least one, so twice the input is always
  // room enough and the conversion needs no loop to grow the buffer.
  out.assign(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* o = out.data();
  std::size_t out_left = out.size();
  const std::size_t r = ::iconv(cd, &in, &in_left, &o, &out_left);
  ::iconv_close(cd);
  // After a failed conversion out still has its padded size, so its content counts only when true
  // is returned.
  if (r == static_cast<std::size_t>(-1) || in_left != 0) return false;
  out.resize(out.size() - out_left);
  return true;
}

std::string utf16_to_utf8(std::string_view bytes, bool big_endian, bool& exact) {
  const auto unit = [&](std::size_t i) -> char32_t {
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into the
    // upper bits of the unit.
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return big_endian ? (first << 8 | second) : (second << 8 | first);
  };
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  exact = bytes.size() % 2 == 0;
  // An odd last byte stays out of the loop, so unit(i) never reads past the end; it is marked
  // after the loop.
  const std::size_t units_end = bytes.size() - bytes.size() % 2;
  for (std::size_t i = 0; i < units_end; i += 2) {
    const char32_t u = unit(i);
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool paired = high && i + 2 < units_end && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF;
    if (paired) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. The extra step of i passes over
      // the low half, which would otherwise be taken for an unpaired surrogate.
      append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
      i += 2;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // Only the lone surrogate is replaced; the unit after it is read on its own in the next
      // pass.
      out += replacement_character;
      exact = false;
    } else {
      append_utf8(out, u);
    }
  }
  if (units_end != bytes.size()) out += replacement_character;
  return out;
}

std::string utf8_to_utf16(std::string_view utf8, bool big_endian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    std::size_t n = utf8_sequence_length(utf8, i, c);
    if (n == 0) {  // not UTF-8: the byte as a unit of its own value
      c = static_cast<unsigned char>(utf8[i]);
      n = 1;
    }
    if (c >= 0x10000) {
      // Undoes the pairing of utf16_to_utf8: for U+1F600 the offset 0xF600 splits into 0x3D and
      // 0x200, giving D83D DE00.
      append_unit(out, 0xD800 + ((c - 0x10000) >> 10), big_endian);
      append_unit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), big_endian);
    } else {
      append_unit(out, c, big_endian);
    }
    i += n;
  }
  return out;
}

line_decoder::line_decoder(text_encoding e) : encoding_(e), cd_(no_converter()) {
  // If the open fails, cd_ again equals no_converter(), and from_cp932 falls back to ASCII.
  if (encoding_ == text_encoding::cp932) cd_ = ::iconv_open("UTF-8", "CP932");
}

line_decoder::~line_decoder() {
  if (cd_ != no_converter()) ::iconv_close(cd_);
}

std::string_view line_decoder::decode(std::string_view raw) {
  switch (encoding_) {
    case text_encoding::utf8:
    case text_encoding::utf16le:  // already UTF-8 by now
    case text_encoding::utf16be:
      return raw;
    case text_encoding::utf8_repaired:
      return repair_utf8(raw);
    case text_encoding::cp932:
      return from_cp932(raw);
  }
  return raw;
}

std::string_view line_decoder::repair_utf8(std::string_view raw) {
  out_.clear();
  for (std::size_t i = 0; i < raw.size();) {
    const std::size_t n = utf8_sequence_length(raw, i);
    if (n == 0) {
      out_ += replacement_character;
      // Moves one byte only, so a good character right after the bad byte is kept: E3 41 becomes
      // U+FFFD and 'A'.
      ++i;
    } else {
      out_.append(raw.data() + i, n);
      i += n;
    }
  }
  return out_;
}

std::string_view line_decoder::from_cp932(std::string_view raw) {
  out_.clear();
  if (cd_ == no_converter()) {
    // No CP932 converter in this C library: keep ASCII, mark the rest.
    for (const char c : raw) {
      if (static_cast<unsigned char>(c) < 0x80) {
        out_ += c;
      } else {
        out_ += replacement_character;
      }
    }
    return out_;
  }
  ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  // A CP932 character is one or two bytes and becomes at most three bytes of
  // UTF-8; the replacement for a bad byte is three bytes too.
  out_.resize(raw.size() * 3 + 8);
  char* in = const_cast<char*>(raw.data());
  std::size_t in_left = raw.size();
  // An offset rather than a pointer, because resizing out_ may move its storage; the output
  // pointer is worked out again in each pass.
  std::size_t used = 0;
  while (in_left > 0) {
    char* out = out_.data() + used;
    std::size_t out_left = out_.size() - used;
    const std::size_t r = ::iconv(cd_, &in, &in_left, &out, &out_left);
    // iconv advances its pointers and counts even when it stops on an error, so the part already
    // converted is counted before the error is looked at.
    used = out_.size() - out_left;
    if (r != static_cast<std::size_t>(-1)) break;
    // The input pointer already stands at the first unconverted character, so going on after the
    // growth repeats nothing.
    if (errno == E2BIG) {
      out_.resize(out_.size() * 2);
      continue;
    }
    // EILSEQ or EINVAL (a lead byte at the end): glibc stops at the bad byte,
    // so skipping exactly one keeps a following ASCII byte what it is.
    if (out_.size() - used < replacement_character.size()) out_.resize(out_.size() * 2);
    std::memcpy(out_.data() + used, replacement_character.data(), replacement_character.size());
    used += replacement_character.size();
    // For the bytes 41 81 3D the first call converts 'A' and stops with two bytes left; 81 is
    // marked and skipped here, and the next pass converts '='.
    ++in;
    --in_left;
  }
  out_.resize(used);
  return out_;
}

}  // namespace tovalin
