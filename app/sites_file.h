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
  std::string path_;
  struct line;  // implementation detail
  std::vector<std::string> sections_;
  // section index -> (key, value) pairs, in file order
  std::vector<std::vector<std::pair<std::string, std::string>>> entries_;
};

}  // namespace tovalin
