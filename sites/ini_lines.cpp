/*
 * Sorts lines into headers, keys and the rest, and turns section and key names into byte offsets
 * in the file's text. build walks the text once and records where each section's body begins and
 * ends, with a hash index leading from a name to its first section. The other functions take those
 * sections and work out where to read, insert or cut. Names are compared as decoded, while offsets
 * count raw bytes and hold only for the text they were computed from.
 */
#include "sites/ini_lines.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tovalin {

namespace {

// FNV-1a over the ASCII-folded name, so that names equal to same_name hash
// alike.
std::uint64_t folded_hash(std::string_view name) {
  std::uint64_t h = 14695981039346656037u;
  for (const char c : name) {
    // Without the cast, a byte above 0x7F would be sign-extended where char is signed and would
    // disturb the upper bits of the hash.
    h ^= static_cast<unsigned char>(fold_ascii(c));
    h *= 1099511628211u;
  }
  return h;
}

}  // namespace

// Blank lines, comments and lines without '=' return info as it was constructed. The first ']' or
// '=' decides: "[ A ] x=1" is a header named "A", and "a = b = c" is a key named "a".
line_info classify(std::string_view line) {
  line_info info;
  const std::string_view text = trim(line);
  if (text.empty() || text.front() == ';') return info;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      info.kind = line_kind::broken_header;
    } else {
      info.kind = line_kind::header;
      info.name = trim(text.substr(1, close - 1));
    }
    return info;
  }
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return info;
  info.kind = line_kind::key;
  info.name = trim(text.substr(0, eq));
  return info;
}

void section_table::build(std::string_view bytes, std::size_t from, line_decoder& decoder) {
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t current = none;  // the section whose lines these are
  walk_lines(bytes, from, bytes.size(), decoder, [&](const ini_line& line) {
    const line_kind kind = line.info.kind;
    if (kind != line_kind::header && kind != line_kind::broken_header) return true;
    // A broken header ends the section above it too, though it opens none, so keys below it are
    // not credited to the wrong section.
    if (current != none) sections_[current].body_end = line.begin;
    current = none;
    if (kind == line_kind::header) {
      // Growing before the lookup keeps the index at most half full, so slot_of always meets an
      // empty slot and stops. With 64 slots, the 33rd section triggers the doubling.
      if (index_.size() < 2 * (sections_.size() + 1)) grow_index();
      const std::size_t slot = slot_of(line.info.name);
      const bool first = index_[slot] == 0;
      current = sections_.size();
      sections_.push_back(
          {std::string(line.info.name), line.begin, line.next, bytes.size(), first});
      // Slots hold the section number plus one, as 0 means empty. A duplicate is listed in
      // sections_ but not indexed, so find returns the first.
      if (first) index_[slot] = current + 1;
    }
    return true;
  });
}

const ini_section* section_table::find(std::string_view name) const {
  // With no slots, the mask in slot_of would wrap around and index past the end.
  if (index_.empty()) return nullptr;
  const std::size_t slot = slot_of(trim(name));
  return index_[slot] == 0 ? nullptr : &sections_[index_[slot] - 1];
}

// The slot holding name, or the empty slot where it belongs.
std::size_t section_table::slot_of(std::string_view name) const {
  // The mask works as a remainder only because the size is a power of two: 64, then doubled.
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(folded_hash(name)) & mask;; i = (i + 1) & mask) {
    if (index_[i] == 0 || same_name(sections_[index_[i] - 1].name, name)) return i;
  }
}

// The swap leaves an index of zeros, which the loop fills anew, because a name's slot depends on
// the size. Duplicates are skipped to keep the first section in place.
void section_table::grow_index() {
  std::vector<std::size_t> grown(std::max<std::size_t>(64, 2 * index_.size()), 0);
  index_.swap(grown);
  for (std::size_t n = 0; n < sections_.size(); ++n) {
    if (sections_[n].first) index_[slot_of(sections_[n].name)] = n + 1;
  }
}

// The line must be a key line, since the '=' is taken for granted. For "k = 12 ; x" at offset 0
// the result is {4, 6}; for "k= ;c" it is the empty range {3, 3}, where a value can still be put.
byte_range value_range(std::string_view bytes, const ini_line& line) {
  // '=', ';' and the blanks are single bytes that no CP932 character
  // contains, so the raw line splits exactly where the decoded one did.
  std::size_t begin = bytes.find('=', line.begin) + 1;
  std::size_t end = std::min(bytes.find(';', begin), line.end);
  while (begin < end && is_blank(bytes[begin])) ++begin;
  while (end > begin && is_blank(bytes[end - 1])) --end;
  return {begin, end};
}

key_location locate_key(std::string_view bytes, const ini_section& section, std::string_view key,
                        line_decoder& decoder) {
  key_location at;
  at.insert_at = section.body_begin;
  // True only for a header that ends the file without a line break; a new key then needs one
  // before it.
  at.insert_needs_break = section.body_begin == bytes.size() && bytes.back() != '\n';
  key = trim(key);
  walk_lines(bytes, section.body_begin, section.body_end, decoder, [&](const ini_line& line) {
    if (line.info.kind != line_kind::key) return true;
    // Moves past each key line, so a new key lands after the last one and ahead of trailing blanks
    // and comments. Once the key is found the walk stops, and this is no longer the section's last
    // key line.
    at.insert_at = line.next;
    at.insert_needs_break = line.next == line.end;
    if (!same_name(line.info.name, key)) return true;
    const byte_range value = value_range(bytes, line);
    at.found = true;
    at.value_begin = value.begin;
    at.value_end = value.end;
    return false;
  });
  return at;
}

std::size_t section_cut_end(std::string_view bytes, const ini_section& section,
                            line_decoder& decoder) {
  // Without any key only the header is cut; comments and blank lines after the last key stay, as
  // they may describe the next section.
  std::size_t end = section.body_begin;
  walk_lines(bytes, section.body_begin, section.body_end, decoder, [&](const ini_line& line) {
    if (line.info.kind == line_kind::key) end = line.next;
    return true;
  });
  return end;
}

std::size_t section_lead_begin(std::string_view bytes, std::size_t text_begin,
                               const ini_section* previous, const ini_section& section,
                               line_decoder& decoder) {
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t comments = none;  // start of the run of comment lines just walked
  const std::size_t from = previous != nullptr ? previous->body_begin : text_begin;
  walk_lines(bytes, from, section.header_begin, decoder, [&](const ini_line& line) {
    const std::string_view text = trim(bytes.substr(line.begin, line.end - line.begin));
    const bool comment = !text.empty() && text.front() == ';';
    if (!comment) {
      // Any other line, even a blank one, breaks the run, so only comments touching the header
      // count.
      comments = none;
    } else if (comments == none) {
      comments = line.begin;
    }
    return true;
  });
  // Comments at the very start of the text are left to the file, not the first section: for "; a"
  // directly above "[X]" the result is the header's offset, 4.
  const bool opens_file = previous == nullptr && comments == text_begin;
  return comments == none || opens_file ? section.header_begin : comments;
}

std::size_t header_close(std::string_view bytes, std::size_t begin, std::size_t end,
                         line_decoder& decoder) {
  // The first ']' byte after which the decoded prefix ends in ']' is the one
  // the reader stops at: a ']' inside a character decodes as that character.
  for (std::size_t p = bytes.find(']', begin); p < end; p = bytes.find(']', p + 1)) {
    // Decoding restarts at begin each time, because a ']' byte alone does not show whether it is
    // the second half of a character. begin must therefore be a character boundary.
    const std::string_view prefix = decoder.decode(bytes.substr(begin, p + 1 - begin));
    if (!prefix.empty() && prefix.back() == ']') return p;
  }
  return end;
}

}  // namespace tovalin
