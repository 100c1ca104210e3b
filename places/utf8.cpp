#include "places/utf8.h"

namespace tovalin::places {

namespace {

constexpr char32_t replacement = 0xFFFD;

struct sequence_rule {
  unsigned char lead_min, lead_max;
  int length;
  char32_t lead_bits;  // the mask of the lead byte's payload
  char32_t min;        // the smallest code point not overlong
};

const sequence_rule rules[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80},
    {0xE0, 0xEF, 3, 0x0F, 0x800},
    {0xF0, 0xF4, 4, 0x07, 0x10000},
};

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
    char32_t c = replacement;
    int length = 1;
    for (const sequence_rule& rule : rules) {
      if (lead < rule.lead_min || lead > rule.lead_max) continue;
      if (i + rule.length > text.size()) break;
      char32_t value = lead & rule.lead_bits;
      bool good = true;
      for (int k = 1; k < rule.length && good; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        good = (next & 0xC0) == 0x80;
        value = value << 6 | (next & 0x3F);
      }
      if (good && value >= rule.min && value <= 0x10FFFF && !is_surrogate(value)) {
        c = value;
        length = rule.length;
      }
    }
    out.push_back(c);
    i += length;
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
