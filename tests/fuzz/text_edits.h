#pragma once
// What the sites-file fuzzer compares: the file's text before and after a
// write, and the edits a write may make of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin::fuzz {

bool is_blank(char c);

// An "INDEX" key, blanks around it and ASCII case aside.
bool is_index_key(std::string_view key);

bool has_system_section(const std::vector<std::string>& names);

// Well-formed UTF-8 (no overlongs, surrogates or code points past U+10FFFF).
bool is_valid_utf8(std::string_view s);

bool is_ascii_text(std::string_view s);

std::size_t common_prefix(std::string_view a, std::string_view b);
std::size_t common_suffix(std::string_view a, std::string_view b);

// True when after is before with the trimmed value of one "INDEX=" line
// replaced by number; old_value receives the bytes replaced. An unchanged
// file counts when the line already held number (old_value is then left
// empty: the line cannot be told from the others).
bool replaced_value(std::string_view before, std::string_view after, std::string_view number,
                    std::size_t bom, std::string_view& old_value);

// True when after is before with insert added at one position that satisfies
// allowed(position).
template <typename Allowed>
bool inserted(std::string_view before, std::string_view after, std::string_view insert,
              Allowed allowed) {
  if (after.size() != before.size() + insert.size()) return false;
  const std::size_t p = common_prefix(before, after);
  const std::size_t s = common_suffix(before, after);
  // Any k with k <= p and before.size() - k <= s keeps both sides intact.
  const std::size_t first = before.size() > s ? before.size() - s : 0;
  for (std::size_t k = first; k <= (p < before.size() ? p : before.size()); ++k) {
    if (after.substr(k, insert.size()) == insert && allowed(k)) return true;
  }
  return false;
}

// The value written: mostly the edges of the 32-bit range and of the site
// list, otherwise any int, chosen by the input so that a crash replays.
int index_for(const std::uint8_t* data, std::size_t size);

// The text of a file as the checks look at it: the bytes themselves, or for
// UTF-16 (after its byte-order mark) the UTF-8 the C library makes of it.
// False when UTF-16 does not convert (an unpaired surrogate, an odd byte).
bool text_of(std::string_view bytes, std::string& text, bool& utf16);

}  // namespace tovalin::fuzz
