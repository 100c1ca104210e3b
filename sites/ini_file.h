#pragma once
// The sites file: an INI file of observation sites, read whole, and written
// by one writer that keeps every byte it does not change (comments, blank
// lines, line breaks, encoding) and replaces the file atomically under a
// lock. Every name and value handed in or out is UTF-8, whatever the file's
// encoding (UTF-8, Shift_JIS, UTF-16 with a byte-order mark).

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_lock.h"
#include "sites/ini_lines.h"
#include "sites/sites_error.h"
#include "sites/text_encoding.h"

namespace tovalin {

// The largest sites file read or written: 1 MiB, some ten thousand sites.
// Anything larger is refused before it is read.
inline constexpr std::size_t max_sites_file_bytes = std::size_t{1} << 20;

enum class value_status { ok, missing, empty, not_a_number, out_of_range };

// A number read with its problem, for a tool to warn about.
struct number_reading {
  value_status status = value_status::missing;
  double value = 0;  // the number, when ok or out_of_range
  std::string text;  // the value found, without its comment
  double min = 0;    // the range asked for
  double max = 0;

  // Empty when ok, else for example `IDO of [大阪]: not a number: "abc"`.
  std::string problem(std::string_view section, std::string_view key) const;
};

// One line of the file as the reader sees it, for a tool that checks the
// file; the views are valid during the visit only.
struct ini_line_report {
  int number = 0;  // 1-based
  line_kind kind = line_kind::other;
  std::string_view section;   // the section the line stands in; empty before the first
  bool in_duplicate = false;  // that section repeats an earlier name and is never read
  std::string_view name;      // the header's name or the key, decoded
  std::string_view value;     // a key's value, decoded, without blanks and comment
  std::string_view raw;       // the line's bytes (UTF-16 files: as UTF-8)
  std::string_view decoded;   // the whole line, decoded
};

class ini_file {
 public:
  // Reads and decodes the file once. A missing, unreadable or empty file, one
  // larger than max_sites_file_bytes, or a directory or FIFO of that name,
  // reads as a file with no sections. Never throws for the file.
  explicit ini_file(std::string path);

  // The file's bytes given as text instead of read from disk; path names it in
  // messages and is where write_integer would write.
  static ini_file from_text(std::string path, std::string_view bytes);

  const std::string& path() const { return path_; }

  // Why the file read as empty: missing, not_a_file, unreadable or
  // too_large, with a detail naming the file and, for too_large, its size.
  const std::optional<sites_problem>& read_problem() const { return read_problem_; }

  // Section names in file order, each name once (the first occurrence of a
  // name compared without regard to ASCII case), SYSTEM included.
  std::vector<std::string> section_names() const;

  // The value of key in section (names compared without regard to ASCII case,
  // blanks around names and values and a ';' comment after the value
  // ignored); empty when absent.
  std::string read_string(std::string_view section, std::string_view key) const;

  // A signed 32-bit decimal integer; default_value when absent, empty, not a
  // number or out of range. Full-width digits and signs count as ASCII.
  int read_integer(std::string_view section, std::string_view key, int default_value) const;

  // A finite decimal number with a full stop or a comma as the point,
  // whatever the locale; full-width forms count as ASCII. default_value when
  // absent, empty or not such a number; any finite value otherwise.
  double read_float(std::string_view section, std::string_view key, double default_value) const;

  // The same number with what is wrong with it: missing (no such key or
  // section), empty, not a number, or outside [min, max].
  number_reading read_number(std::string_view section, std::string_view key, double min,
                             double max) const;

  // The encoding the file was read in.
  text_encoding encoding() const { return encoding_; }

  // Calls visit for every line in file order.
  void for_each_line(const std::function<void(const ini_line_report&)>& visit) const;

  // Writes value as a decimal integer to key of section in the file on disk,
  // through update_ini_file: changes only the value (a comment after it
  // stays), or adds the key, the section or the file. Throws sites_error,
  // whose message is "<path> に書き込めません", when it cannot.
  void write_integer(std::string_view section, std::string_view key, int value) const;

 private:
  friend class ini_editor;
  ini_file() = default;
  void parse(std::string bytes);
  void reparse(std::string text);
  text_encoding line_encoding() const;
  std::string disk_bytes() const;
  bool find_value(std::string_view section, std::string_view key, std::string& value) const;

  struct value_site {
    const ini_section* section = nullptr;
    key_location key;
  };
  value_site locate(std::string_view section, std::string_view key) const;

  std::string path_;
  std::optional<sites_problem> read_problem_;
  // The file's text: its bytes as they are, except that UTF-16 is held as
  // UTF-8 (without its byte-order mark) and turned back when written.
  std::string bytes_;
  std::size_t text_begin_ = 0;  // after a UTF-8 byte-order mark
  text_encoding encoding_ = text_encoding::utf8;
  bool exact_ = true;  // false when bytes_ no longer spell malformed UTF-16 exactly
  section_table sections_;
};

struct ini_entry {
  std::string key;
  std::string value;
};

// The edits of one read-modify-write of the sites file. Each edit applies at
// once to the text as edited so far, which file() reads. Names are trimmed
// and compared without regard to ASCII case. An edit that could not be read
// back as given throws sites_error (bad_name, encoding or invalid_edit) and
// the whole update is dropped.
class ini_editor {
 public:
  const ini_file& file() const { return file_; }
  // Whether the file was there when read; a missing one is created by an edit.
  bool file_exists() const { return exists_; }

  // Sets key in section to value: replaces the value of the first such key
  // of the first such section, keeping the line's blanks and comment, or adds
  // "key=value" after the section's last key line, or adds the section at
  // the end. value must not hold a line break or ';' or start or end with a
  // blank.
  void set_value(std::string_view section, std::string_view key, std::string_view value);

  // Removes every line of key in the first section of that name (a second
  // line of the key would otherwise come to light). False when there is none.
  bool remove_key(std::string_view section, std::string_view key);

  // Adds a new section holding entries, in order, before the section named
  // before (and before the comment lines directly above its header, which
  // describe it), or at the end of the file when before is empty. Refuses a
  // name that is there already and a before that is not.
  void add_section(std::string_view name, const std::vector<ini_entry>& entries,
                   std::string_view before = {});

  // Removes every section of that name (later duplicates too, which would
  // otherwise come to light): its header and its lines up to its last key
  // line. False when there is none.
  bool remove_section(std::string_view name);

  // Renames every section of that name (later duplicates too, which would
  // otherwise come to light under the old name): only the name between the
  // brackets changes, anything after the ']' stays. Refuses a name that is
  // not there, and a new name another section has.
  void rename_section(std::string_view name, std::string_view new_name);

  // Moves the section of that name, as its bytes are (the comment lines
  // directly above its header, the header, its lines up to its last key
  // line), to just before the section named before, as add_section places a
  // new one; to the end of the file when before is empty. Later duplicates
  // follow it, so that it stays the one read. Refuses a name or a before
  // that is not there.
  void move_section(std::string_view name, std::string_view before);

 private:
  friend void update_ini_file(const std::string& path,
                              const std::function<void(ini_editor&)>& change,
                              std::chrono::milliseconds lock_wait);
  explicit ini_editor(ini_file file) : file_(std::move(file)) {}

  [[noreturn]] void refuse(file_reason reason, const std::string& why) const;
  std::string encoded(std::string_view utf8) const;
  std::string encoded_name(std::string_view section) const;
  std::string entry_line(std::string_view key, std::string_view value) const;
  void insert(std::size_t at, std::string_view lines);
  void append(std::string_view lines);
  void replace_text(std::string text);
  const ini_section& existing(std::string_view name, std::string_view what) const;
  std::size_t lead_begin(const ini_section& section) const;
  std::string checked_disk_bytes() const;

  ini_file file_;
  bool exists_ = true;
  bool changed_ = false;
};

// The one writer of the sites file. Under the writers' lock (waiting at most
// lock_wait for another writer) it reads the file afresh, lets change edit
// it, checks the result (size limit, encoding) and replaces the file with a
// complete new one renamed over it, keeping its mode, owner, group and
// extended attributes; through a symbolic link, the link stays and its
// target is replaced. A missing file is created; nothing is written when the
// bytes come out unchanged. Throws sites_error, leaving the file as it was,
// for a file the user may not write (or marked read-only), a folder that
// will not take the new file, a file with other hard links, a directory,
// FIFO or device in the way, a file over the size limit, and refused edits.
void update_ini_file(const std::string& path, const std::function<void(ini_editor&)>& change,
                     std::chrono::milliseconds lock_wait = default_lock_wait);

}  // namespace tovalin
