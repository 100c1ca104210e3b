// Text made safe for a terminal: every character that would act instead of
// showing comes out as an escape, in one line or in several.

#include "text/terminal_text.h"

#include <gtest/gtest.h>
#include <unistr.h>

#include <cstdio>
#include <string>

namespace tovalin {
namespace {

std::string utf8_of(char32_t c) {
  std::uint8_t bytes[6];
  const int length = u8_uctomb(bytes, c, sizeof bytes);
  return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

// The escape a terminal shows for c: a named one, \xHH below 0x80, \uHHHH
// above.
std::string escape_of(char32_t c) {
  switch (c) {
    case 0x09:
      return "\\t";
    case 0x0A:
      return "\\n";
    case 0x0D:
      return "\\r";
    case 0x1B:
      return "\\e";
    default:
      break;
  }
  char text[16];
  std::snprintf(text, sizeof text, c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
  return text;
}

// Every character that acts on a terminal, from the Unicode charts: the C0
// controls, DEL, the C1 controls, ARABIC LETTER MARK, LRM and RLM, the line
// and paragraph separators, the embeddings and overrides LRE to RLO, and the
// isolates LRI to PDI.
constexpr std::pair<char32_t, char32_t> acting_ranges[] = {
    {0x00, 0x1F},     {0x7F, 0x7F},     {0x80, 0x9F},     {0x061C, 0x061C},
    {0x200E, 0x200F}, {0x2028, 0x2029}, {0x202A, 0x202E}, {0x2066, 0x2069},
};

// And every character that shows nothing (is_invisible_character), which
// would make one name look like another.
constexpr std::pair<char32_t, char32_t> invisible_ranges[] = {
    {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x115F, 0x1160},   {0x180B, 0x180F},
    {0x200B, 0x200D}, {0x2060, 0x2065}, {0x206A, 0x206F},   {0x3164, 0x3164},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xE0000, 0xE007F},
};

// Their neighbours, spaces and the variation selectors, which show as they
// are (or choose how the character before them shows).
constexpr char32_t showing[] = {0x20,   0x5C,   0x7E,   0xA0,   0x061B, 0x061D, 0x180A, 0x2010,
                                0x2027, 0x202F, 0x205F, 0x2070, 0x3000, 0xFE0F, 0xFEFE, 0xE0100};

TEST(TerminalSafe, EveryActingOrInvisibleCharacterIsEscapedAndOnlyLfKeptInLines) {
  for (const auto& [first, last] : acting_ranges) {
    for (char32_t c = first; c <= last; ++c) {
      const std::string text = "a" + utf8_of(c) + "b";
      const std::string escaped = "a" + escape_of(c) + "b";
      EXPECT_EQ(terminal_safe(text), escaped) << std::hex << static_cast<unsigned>(c);
      EXPECT_EQ(terminal_safe_lines(text), c == U'\n' ? text : escaped)
          << std::hex << static_cast<unsigned>(c);
    }
  }
  for (const auto& [first, last] : invisible_ranges) {
    for (char32_t c = first; c <= last; ++c) {
      const std::string text = "a" + utf8_of(c) + "b";
      EXPECT_EQ(terminal_safe_lines(text), "a" + escape_of(c) + "b")
          << std::hex << static_cast<unsigned>(c);
    }
  }
  for (const char32_t c : showing) {
    const std::string text = "a" + utf8_of(c) + "b";
    EXPECT_EQ(terminal_safe(text), text) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(terminal_safe_lines(text), text) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(TerminalSafe, BytesThatAreNotUtf8AreEscapedOneByOne) {
  for (const auto& [bytes, shown] : {std::pair<std::string, std::string>{"\xff", "\\xff"},
                                     {"\xc3", "\\xc3"},                    // cut short
                                     {"\xc0\xaf", "\\xc0\\xaf"},           // overlong '/'
                                     {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
                                     {"\xc2\x9b", "\\u009b"}}) {           // C1 CSI, well formed
    EXPECT_EQ(terminal_safe(bytes), shown);
    EXPECT_EQ(terminal_safe_lines("1\n" + bytes), "1\n" + shown);
  }
}

}  // namespace
}  // namespace tovalin
