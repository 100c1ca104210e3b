#pragma once
// Whether a program's output carries anything a terminal would act on.

#include <cstddef>
#include <string>

namespace tovalin::testing {

// C0 other than LF (NUL, ESC and CR among them), DEL, C1 (U+0080 to U+009F,
// two bytes in UTF-8 starting 0xC2) and the bidirectional controls (U+202A to
// U+202E, U+2066 to U+2069: 0xE2 0x80 0xAA-0xAE, 0xE2 0x81 0xA6-0xA9).
inline bool has_raw_control(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
    const auto next = [&](std::size_t k) {
      return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    };
    if (c == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) return true;
    if (c == 0xE2 && next(1) == 0x80 && next(2) >= 0xAA && next(2) <= 0xAE) return true;
    if (c == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9) return true;
  }
  return false;
}

}  // namespace tovalin::testing
