#pragma once
// The sites file: an INI file of observation sites, read whole and written
// back by one writer that keeps every byte it does not change. Every name and
// value handed in or out is UTF-8, whatever the file's encoding.

#include <string>
#include <string_view>
#include <vector>

#include "sites/ini_lines.h"
#include "sites/text_encoding.h"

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
  void parse(std::string bytes);
  bool find_value(std::string_view section, std::string_view key, std::string& value) const;

  // The writer, in its steps: where the value goes, then the new bytes.
  struct value_site {
    const ini_section* section = nullptr;
    key_location key;
  };
  value_site locate(std::string_view section, std::string_view key) const;
  std::string build(const value_site& site, std::string_view section, std::string_view key,
                    std::string_view value, const std::string& failure_message) const;
  bool in_file_encoding(std::string_view utf8, std::string& out) const;
  std::string with_added_lines(const value_site& site, std::string_view section_text,
                               std::string_view key_line) const;

  std::string path_;
  std::string bytes_;  // the file as read
  detected_encoding encoding_{text_encoding::utf8, 0};
  section_table sections_;
};

}  // namespace tovalin
