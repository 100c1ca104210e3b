/*
 * Folds, trims, compares and screens names, either byte by byte or as UTF-8. The byte functions
 * share fold_ascii, so same_name and name_distance agree on which letters are equal. The UTF-8
 * functions read characters through first_code_point, and the scans for control and invisible
 * characters step over a single byte where nothing decodes, so they keep moving on malformed text.
 * fold_name joins both halves: it normalizes, drops invisible characters, trims and then folds. No
 * state is kept between calls.
 */
#include "text/names.h"

#include <unictype.h>
#include <uninorm.h>
#include <unistr.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace tovalin {

char fold_ascii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool same_name(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads as many bytes of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return fold_ascii(x) == fold_ascii(y);
         });
}

namespace {

// Levenshtein distance with one row of b.size() + 1 counts; `same` tells
// two bytes equal.
template <class Same>
std::size_t levenshtein(std::string_view a, std::string_view b, std::span<std::size_t> row,
                        Same same) {
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  // After round i, row[j] is the distance from the first i bytes of a to the first j bytes of b.
  // For "ab" and "b" the row goes from 0 1 to 1 1 and then to 2 1, so the result is 1.
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Still the previous round's count. It is saved before the write below because the next
      // column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::size_t name_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  return levenshtein(a, b, row, [](char x, char y) { return fold_ascii(x) == fold_ascii(y); });
}

std::size_t folded_name_distance(std::string_view a, std::string_view b) {
  const auto same = [](char x, char y) { return x == y; };
  std::array<std::size_t, 128> small{};
  // The row needs b.size() + 1 counts, so a b of 127 bytes is the longest that fits the array; the
  // length of a does not matter.
  if (b.size() < small.size()) return levenshtein(a, b, small, same);
  std::vector<std::size_t> row(b.size() + 1);
  return levenshtein(a, b, row, same);
}

namespace {

const std::uint8_t* bytes_of(std::string_view s) {
  return reinterpret_cast<const std::uint8_t*>(s.data());
}

// The code point starting at s[0], and its length in bytes; nullopt for a
// byte that starts no UTF-8 character.
std::optional<std::pair<char32_t, std::size_t>> first_code_point(std::string_view s) {
  ucs4_t c = 0;
  const int length = u8_mbtoucr(&c, bytes_of(s), s.size());
  if (length <= 0) return std::nullopt;
  return std::pair{static_cast<char32_t>(c), static_cast<std::size_t>(length)};
}

bool starts_with_space(std::string_view s) {
  const auto c = first_code_point(s);
  return c && uc_is_property_white_space(c->first);
}

}  // namespace

std::string_view trim_spaces(std::string_view utf8) {
  while (!utf8.empty() && starts_with_space(utf8))
    utf8.remove_prefix(first_code_point(utf8)->second);
  while (!utf8.empty()) {
    // The last character starts at the last byte that is not 10xxxxxx.
    std::size_t start = utf8.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    const std::string_view last = utf8.substr(start);
    const auto c = first_code_point(last);
    // The tail must decode as one whole character. For "a" followed by a stray 0x80 the step back
    // lands on "a", whose length 1 is not the tail's 2, so both bytes stay.
    if (!c || c->second != last.size() || !uc_is_property_white_space(c->first)) break;
    utf8.remove_suffix(last.size());
  }
  return utf8;
}

bool is_control_character(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E ||
         c == 0x200F || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

std::optional<char32_t> first_control_character(std::string_view utf8) {
  while (!utf8.empty()) {
    const auto c = first_code_point(utf8);
    if (c && is_control_character(c->first)) return c->first;
    if (!c && static_cast<unsigned char>(utf8.front()) < 0x80) return utf8.front();
    utf8.remove_prefix(c ? c->second : 1);
  }
  return std::nullopt;
}

bool is_invisible_character(char32_t c) {
  return c == 0x00AD || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
         (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
         (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE007F);
}

std::optional<char32_t> first_invisible_character(std::string_view utf8) {
  while (!utf8.empty()) {
    const auto c = first_code_point(utf8);
    if (c && is_invisible_character(c->first)) return c->first;
    utf8.remove_prefix(c ? c->second : 1);
  }
  return std::nullopt;
}

namespace {

// The text without its invisible characters; text that is not UTF-8 as it is.
std::string without_invisible(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto c = first_code_point(utf8);
    const std::size_t size = c ? c->second : 1;
    if (!c || !is_invisible_character(c->first)) out.append(utf8.substr(0, size));
    utf8.remove_prefix(size);
  }
  return out;
}

}  // namespace

std::string fold_name(std::string_view utf8) {
  std::string folded(utf8);
  // libunistring would turn every stray byte into U+FFFD, making them equal.
  const bool is_utf8 = u8_check(bytes_of(utf8), utf8.size()) == nullptr;
  std::size_t length = 0;
  // Given no buffer, u8_normalize allocates its result with malloc, hence free as the deleter. A
  // null pointer, from text that is not UTF-8 or from a failed call, leaves folded as the plain
  // copy.
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> nfkc(
      is_utf8 ? u8_normalize(UNINORM_NFKC, bytes_of(utf8), utf8.size(), nullptr, &length) : nullptr,
      &std::free);
  if (nfkc) folded = without_invisible({reinterpret_cast<const char*>(nfkc.get()), length});
  // Trimming has to follow the removal: in "A", a space and U+200B, the space stands at the end
  // only once U+200B is gone. The view points into folded itself, which std::string's assignment
  // allows.
  folded = trim_spaces(folded);
  // Folding after NFKC also catches full-width capitals, which are ASCII by now. Bytes of
  // multi-byte characters are 0x80 or above and stay as they are.
  for (char& c : folded) c = fold_ascii(c);
  return folded;
}

}  // namespace tovalin
