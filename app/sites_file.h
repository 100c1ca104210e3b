#pragma once
// The sites file: an INI file of observation sites. Windows-made files are in
// Shift_JIS (code page 932), Linux-made ones in UTF-8; every name and value
// handed out here is UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

class ini_file {
 public:
  // Reads and decodes the file once. A missing, unreadable or empty file (or a
  // directory of that name) reads as a file with no sections. Never throws for
  // the content of the file.
  explicit ini_file(std::string path);

  // The file's bytes given as text instead of read from disk; path names it in
  // messages and is where write_integer would write.
  static ini_file from_text(std::string path, std::string_view bytes);

  const std::string& path() const { return path_; }

  // Section names in file order, each name once (the first occurrence of a
  // name compared without regard to ASCII case), SYSTEM included.
  std::vector<std::string> section_names() const;

  // The value of key in section (names compared without regard to ASCII case,
  // blanks around names and values ignored); empty when absent.
  std::string read_string(std::string_view section, std::string_view key) const;

  // A signed 32-bit decimal integer; default_value when absent, empty, not a
  // number or out of range.
  int read_integer(std::string_view section, std::string_view key, int default_value) const;

  // A finite decimal number written with the locale's decimal separator (the
  // whole value, blanks around it allowed); default_value otherwise.
  double read_float(std::string_view section, std::string_view key, double default_value) const;

  // Writes value as a decimal integer to key of section in the file on disk
  // (read afresh): changes only that line, or adds the key, the section or the
  // file, and keeps every other byte. Replaces the file atomically.
  // Throws platform_error("<path> に書き込めません") when it cannot.
  void write_integer(std::string_view section, std::string_view key, int value) const;

 private:
  ini_file() = default;
  void parse(std::string_view bytes);

  // Where a section's lines lie in text_: [body_begin, body_end), the lines
  // after its header up to the next header line. Keys are looked up by
  // scanning these lines, so a huge file costs its decoded text and one record
  // per section, nothing per key.
  struct section {
    std::string name;
    std::size_t body_begin;
    std::size_t body_end;
  };

  // The first section of that name (ASCII case folded), or nullptr.
  const section* find_section(std::string_view name) const;
  // The trimmed value of the first key line matching key; false when absent.
  bool find_value(std::string_view section, std::string_view key, std::string_view& value) const;

  std::string path_;
  std::string text_;               // the decoded file, UTF-8, every line ending in '\n'
  std::vector<section> sections_;  // first occurrence of each name, file order
  // hash table of sections_ by ASCII-folded name: slots hold index + 1, 0 empty
  std::vector<std::size_t> index_;
};

}  // namespace tovalin
