#include "sites/ini_file.h"

#include <utility>

#include "sites/decimal.h"
#include "sites/errors.h"
#include "sites/file_bytes.h"

namespace tovalin {

namespace {

// The line break of added lines: the file's first one, LF when it has none.
std::string_view line_break_of(std::string_view bytes) {
  const std::size_t lf = bytes.find('\n');
  return lf != std::string_view::npos && lf > 0 && bytes[lf - 1] == '\r' ? "\r\n" : "\n";
}

// A name that would not read back as the same section or key.
bool is_unwritable_name(std::string_view section, std::string_view key) {
  return section.find_first_of("]\r\n") != std::string_view::npos ||
         key.find_first_of("=\r\n") != std::string_view::npos || key.empty() ||
         key.front() == '[' || key.front() == ';';
}

}  // namespace

ini_file::ini_file(std::string path) : path_(std::move(path)) {
  file_read file = read_file_bytes(path_);
  if (file.status == read_status::ok) parse(std::move(file.bytes));
}

ini_file ini_file::from_text(std::string path, std::string_view bytes) {
  ini_file file;
  file.path_ = std::move(path);
  file.parse(std::string(bytes));
  return file;
}

void ini_file::parse(std::string bytes) {
  bytes_ = std::move(bytes);
  encoding_ = detect_encoding(bytes_);
  line_decoder decoder(encoding_.encoding);
  sections_.build(bytes_, encoding_.text_begin, decoder);
}

std::vector<std::string> ini_file::section_names() const {
  std::vector<std::string> names;
  names.reserve(sections_.sections().size());
  for (const ini_section& s : sections_.sections()) names.push_back(s.name);
  return names;
}

bool ini_file::find_value(std::string_view section, std::string_view key,
                          std::string& value) const {
  const value_site site = locate(section, key);
  if (!site.key.found) return false;
  line_decoder decoder(encoding_.encoding);
  const std::string_view raw = std::string_view(bytes_).substr(
      site.key.value_begin, site.key.value_end - site.key.value_begin);
  value = decoder.decode(raw);
  return true;
}

std::string ini_file::read_string(std::string_view section, std::string_view key) const {
  std::string value;
  return find_value(section, key, value) ? value : std::string();
}

int ini_file::read_integer(std::string_view section, std::string_view key,
                           int default_value) const {
  std::string text;
  int value = default_value;
  if (find_value(section, key, text)) parse_int32(text, value);
  return value;
}

double ini_file::read_float(std::string_view section, std::string_view key,
                            double default_value) const {
  std::string text;
  double value = default_value;
  if (find_value(section, key, text)) parse_decimal(text, value);
  return value;
}

void ini_file::write_integer(std::string_view section, std::string_view key, int value) const {
  const std::string message = path_ + " に書き込めません";
  file_read old = read_file_bytes(path_);
  if (old.status == read_status::failed) throw platform_error(message);
  ini_file current;
  current.path_ = path_;
  current.parse(old.bytes);

  section = trim(section);
  key = trim(key);
  const value_site site = current.locate(section, key);
  const std::string content = current.build(site, section, key, std::to_string(value), message);
  replace_file(path_, content, old, message);
}

ini_file::value_site ini_file::locate(std::string_view section, std::string_view key) const {
  value_site site;
  site.section = sections_.find(section);
  if (site.section != nullptr) {
    line_decoder decoder(encoding_.encoding);
    site.key = locate_key(bytes_, *site.section, key, decoder);
  }
  return site;
}

std::string ini_file::build(const value_site& site, std::string_view section, std::string_view key,
                            std::string_view value, const std::string& failure_message) const {
  std::string content;
  if (site.key.found) {
    content.reserve(bytes_.size() + value.size());
    content.append(bytes_, 0, site.key.value_begin);
    content += value;
    content.append(bytes_, site.key.value_end);
  } else {
    std::string section_text, key_line;
    if (is_unwritable_name(section, key) || !in_file_encoding(section, section_text) ||
        !in_file_encoding(key, key_line)) {
      throw platform_error(failure_message);
    }
    key_line.append("=").append(value);
    content = with_added_lines(site, section_text, key_line);
  }
  // A Shift_JIS file whose only non-UTF-8 bytes were the replaced value (an
  // INDEX typed in full-width digits into a UTF-8 file) would read as UTF-8
  // afterwards and every name in it would be decoded anew, moving the sites
  // under the INDEX just written. Such a file is left as it is.
  if (detect_encoding(content).encoding != encoding_.encoding && !is_ascii(content)) {
    throw platform_error(failure_message);
  }
  return content;
}

// Text to add to the file, in the file's encoding; false when it has none.
bool ini_file::in_file_encoding(std::string_view utf8, std::string& out) const {
  if (encoding_.encoding == text_encoding::cp932) return to_cp932(utf8, out);
  out.assign(utf8);
  return true;
}

// The file with key_line added after the section's last key line, or with
// the section and the line added at the end; both already in the file's
// encoding.
std::string ini_file::with_added_lines(const value_site& site, std::string_view section_text,
                                       std::string_view key_line) const {
  const std::string_view eol = line_break_of(bytes_);
  std::string content;
  if (site.section != nullptr) {
    content.reserve(bytes_.size() + key_line.size() + 4);
    content.append(bytes_, 0, site.key.insert_at);
    if (site.key.insert_needs_break) content += eol;
    content += key_line;
    if (!site.key.insert_needs_break) content += eol;
    content.append(bytes_, site.key.insert_at);
    return content;
  }
  content = bytes_;
  if (content.size() > encoding_.text_begin && content.back() != '\n') content += eol;
  content.append("[").append(section_text).append("]").append(eol);
  content.append(key_line).append(eol);
  return content;
}

}  // namespace tovalin
