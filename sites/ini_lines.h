#pragma once
// The lines and sections of an INI file. A line holding a name in square
// brackets opens a section; "key=value" lines follow, where a ';' in the
// value starts a comment ("INDEX=0 ; last used"). Lines starting with ';' are
// comments. Section and key names are compared without regard to ASCII case. Offsets are byte
// offsets into the file's bytes; names and values are decoded UTF-8.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "sites/text_encoding.h"
#include "text/names.h"

namespace tovalin {

enum class line_kind {
  other,          // blank, comment, or text without '='
  header,         // "[name]", anything after ']' ignored
  broken_header,  // starts with '[' but has no ']'
  key,            // "key=value ; comment", split at the first '=' and the first ';' after it
};

// Values are not taken from here but from the bytes, by locate_key, which
// finds them where the reader reads and the writer writes alike.
struct line_info {
  line_kind kind = line_kind::other;
  std::string_view name;  // section name or key, trimmed
};

// Classifies one decoded line. A line that starts like a header but lacks its
// ']' is taken as a damaged header: it ends the section before it, and the
// keys after it belong to no section until the next good header. Giving them
// to the site above would hand out another site's coordinates.
line_info classify(std::string_view line);

// One line of a file: [begin, end) without its line break, next where the
// following line starts; info views the decoded line, valid during the visit.
struct ini_line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
  line_info info;
};

// The one line walker, for reading and for editing alike: calls visit(line)
// for each line of bytes[from, to) (to at a line start or the end of bytes)
// until it returns false. Lines end at LF or CRLF; a lone CR is no break.
template <typename Visit>
void walk_lines(std::string_view bytes, std::size_t from, std::size_t to, line_decoder& decoder,
                Visit&& visit) {
  for (std::size_t begin = from; begin < to;) {
    const void* lf = std::memchr(bytes.data() + begin, '\n', to - begin);
    ini_line line{begin, to, to, {}};
    if (lf != nullptr) {
      line.end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
      line.next = line.end + 1;
      if (line.end > begin && bytes[line.end - 1] == '\r') --line.end;
    }
    line.info = classify(decoder.decode(bytes.substr(begin, line.end - begin)));
    if (!visit(static_cast<const ini_line&>(line))) return;
    begin = line.next;
  }
}

// Where a section lies in the file's bytes.
struct ini_section {
  std::string name;          // trimmed, decoded
  std::size_t header_begin;  // its "[name]" line
  std::size_t body_begin;    // the line after the header
  std::size_t body_end;      // the next header line, good or broken, or the end
  bool first;                // the first section of its name in the file
};

// The sections of a file, found in one walk over its lines. Only the first
// section of each name counts: a later duplicate is never read (no merging)
// and never edited, only removed with it.
class section_table {
 public:
  // Walks bytes[from, end of bytes).
  void build(std::string_view bytes, std::size_t from, line_decoder& decoder);

  // Every section, duplicates included, in file order.
  const std::vector<ini_section>& sections() const { return sections_; }
  // The first section of that name (trimmed, ASCII case folded), or nullptr.
  const ini_section* find(std::string_view name) const;

 private:
  std::size_t slot_of(std::string_view name) const;
  void grow_index();

  std::vector<ini_section> sections_;
  // An open-addressing hash table (linear probing, a power of two in size, at
  // most half full) of positions in sections_ plus one, 0 marking an empty
  // slot: a file of a million sites costs a few probes per name and no node
  // allocation per name.
  std::vector<std::size_t> index_;
};

// Where the value of a key line lies in the bytes: after the first '=', up to
// a ';' or the line's end, blanks around it left out.
struct byte_range {
  std::size_t begin;
  std::size_t end;
};
byte_range value_range(std::string_view bytes, const ini_line& line);

// The first line of a key in a section, and where a new key line would go.
struct key_location {
  bool found = false;
  std::size_t value_begin = 0;  // the trimmed value's bytes, without a comment
  std::size_t value_end = 0;
  std::size_t insert_at = 0;        // after the section's last key line, else its header
  bool insert_needs_break = false;  // that line is the file's last and has no line break
};

key_location locate_key(std::string_view bytes, const ini_section& section, std::string_view key,
                        line_decoder& decoder);

// Where a section's lines begin when it is moved, or another is put before
// it: at the comment lines directly above its header (no blank line
// between), which describe it, else at its header. Comments that open the
// file are the file's own and stay. previous is the section before it in the
// file, nullptr for the first; text_begin is where the file's text starts.
std::size_t section_lead_begin(std::string_view bytes, std::size_t text_begin,
                               const ini_section* previous, const ini_section& section,
                               line_decoder& decoder);

// The byte offset of the ']' that closes the header line [begin, end) as the
// decoder reads it; end when there is none. In Shift_JIS a ']' byte may be
// the second half of a character (ゾ is 83 5D), so the bytes alone do not say.
std::size_t header_close(std::string_view bytes, std::size_t begin, std::size_t end,
                         line_decoder& decoder);

// The end of what removing a section takes: the line break after its last
// key line, or after its header when it has no keys. Comments and blank
// lines after the last key stay; they usually introduce the next section.
std::size_t section_cut_end(std::string_view bytes, const ini_section& section,
                            line_decoder& decoder);

}  // namespace tovalin
