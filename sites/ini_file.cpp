/*
 * Holds the sites file as one text with a table of its sections, and answers each lookup by
 * finding byte offsets in that text. Bytes from disk or from a caller go through parse, which
 * settles the encoding once, and then reparse, which stores the text and builds the table. A typed
 * read runs through find_value and locate, and decodes just the value it found. The offsets in the
 * table refer to bytes_, so text and table are replaced together.
 */
#include "sites/ini_file.h"

#include <utility>

#include "files/file_bytes.h"
#include "text/decimal.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

constexpr std::string_view utf16le_bom = "\xFF\xFE";
constexpr std::string_view utf16be_bom = "\xFE\xFF";

std::string quoted(std::string_view text) {
  std::string out = "\"";
  return out.append(text).append("\"");
}

}  // namespace

std::string number_reading::problem(std::string_view section, std::string_view key) const {
  std::string where = std::string(key) + " of [" + std::string(section) + "]: ";
  switch (status) {
    case value_status::ok:
      return {};
    case value_status::missing:
      return where + "missing";
    case value_status::empty:
      return where + "empty";
    case value_status::not_a_number:
      return where + "not a number: " + quoted(text);
    case value_status::out_of_range:
      return where + "out of range [" + round_trip_text(min) + ", " + round_trip_text(max) +
             "]: " + quoted(text);
  }
  // Reached only by a status outside the enumerators; it still names the key and section.
  return where;
}

// On failure parse is not called, so bytes_ and the section table stay empty and lookups take
// their ordinary "absent" path; read_problem_ alone tells such a file from one that really is
// empty.
ini_file::ini_file(std::string path) : path_(std::move(path)) {
  file_read file = read_file_bytes(path_, max_sites_file_bytes);
  if (file.status == read_status::ok) {
    parse(std::move(file.bytes));
  } else {
    read_problem_ = sites_problem{file.reason, path_ + ": " + file.why};
  }
}

ini_file ini_file::from_text(std::string path, std::string_view bytes) {
  ini_file file;
  file.path_ = std::move(path);
  file.parse(std::string(bytes));
  return file;
}

void ini_file::parse(std::string bytes) {
  const detected_encoding detected = detect_encoding(bytes);
  encoding_ = detected.encoding;
  if (is_utf16(encoding_)) {
    const std::string_view units = std::string_view(bytes).substr(detected.text_begin);
    // The substr above has dropped the byte-order mark, so the text starts at 0. exact_ records
    // whether the units survive the turn to UTF-8, which the editor checks before it writes.
    std::string text = utf16_to_utf8(units, encoding_ == text_encoding::utf16be, exact_);
    text_begin_ = 0;
    reparse(std::move(text));
  } else {
    // A UTF-8 byte-order mark stays in bytes_ and is merely skipped, so disk_bytes gives it back
    // without extra work.
    text_begin_ = detected.text_begin;
    reparse(std::move(bytes));
  }
}

// Takes text in the file's own encoding (UTF-16 as UTF-8) and finds its
// sections.
void ini_file::reparse(std::string text) {
  bytes_ = std::move(text);
  // build appends to the table it is called on, so it needs an empty one. Pointers and references
  // to sections taken before this call are dead after it; look them up again by name.
  sections_ = section_table();
  line_decoder decoder(line_encoding());
  sections_.build(bytes_, text_begin_, decoder);
}

text_encoding ini_file::line_encoding() const {
  return is_utf16(encoding_) ? text_encoding::utf8 : encoding_;
}

std::string ini_file::disk_bytes() const {
  if (!is_utf16(encoding_)) return bytes_;
  const bool big_endian = encoding_ == text_encoding::utf16be;
  return std::string(big_endian ? utf16be_bom : utf16le_bom) + utf8_to_utf16(bytes_, big_endian);
}

// The name in the report is still a view while the value and the whole line are decoded, so those
// use decoders of their own and leave the one behind the name alone.
void ini_file::for_each_line(const std::function<void(const ini_line_report&)>& visit) const {
  line_decoder decoder(line_encoding());
  line_decoder value_decoder(line_encoding());
  line_decoder line_text_decoder(line_encoding());
  const std::vector<ini_section>& sections = sections_.sections();
  std::size_t next_section = 0;
  const ini_section* current = nullptr;
  ini_line_report report;
  walk_lines(bytes_, text_begin_, bytes_.size(), decoder, [&](const ini_line& line) {
    ++report.number;
    if (line.info.kind == line_kind::header) {
      // build added one section per header line from this same text, so the nth header met here is
      // the nth section. A broken header has no entry, and the lines below it belong to no
      // section.
      current = next_section < sections.size() ? &sections[next_section++] : nullptr;
    } else if (line.info.kind == line_kind::broken_header) {
      current = nullptr;
    }
    report.kind = line.info.kind;
    report.section = current != nullptr ? std::string_view(current->name) : std::string_view();
    report.in_duplicate = current != nullptr && !current->first;
    report.name = line.info.name;
    report.raw = std::string_view(bytes_).substr(line.begin, line.end - line.begin);
    // The report is reused from line to line, so a value left from the last key line must be
    // cleared.
    report.value = {};
    // Owns the decoded value until visit returns, since report.value only points at it.
    std::string value;
    if (line.info.kind == line_kind::key) {
      const byte_range range = value_range(bytes_, line);
      value = value_decoder.decode(
          std::string_view(bytes_).substr(range.begin, range.end - range.begin));
      report.value = value;
    }
    report.decoded = line_text_decoder.decode(report.raw);
    visit(report);
    return true;
  });
}

std::vector<std::string> ini_file::section_names() const {
  std::vector<std::string> names;
  for (const ini_section& s : sections_.sections()) {
    if (s.first) names.push_back(s.name);
  }
  return names;
}

// Without the section, site.key keeps its defaults; with the section but no such key, it still
// says where a new line would go.
ini_file::value_site ini_file::locate(std::string_view section, std::string_view key) const {
  value_site site;
  site.section = sections_.find(section);
  if (site.section != nullptr) {
    line_decoder decoder(line_encoding());
    site.key = locate_key(bytes_, *site.section, key, decoder);
  }
  return site;
}

// Leaves value untouched when it returns false. A key with nothing after its '=' is found, and
// gives true with an empty string.
bool ini_file::find_value(std::string_view section, std::string_view key,
                          std::string& value) const {
  const value_site site = locate(section, key);
  if (!site.key.found) return false;
  line_decoder decoder(line_encoding());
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
  // The result of the parse is ignored: the default comes back because value already holds it, so
  // a failed parse must not change value.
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

number_reading ini_file::read_number(std::string_view section, std::string_view key, double min,
                                     double max) const {
  number_reading reading;
  reading.min = min;
  reading.max = max;
  // The status is still missing here, as a new reading starts out.
  if (!find_value(section, key, reading.text)) return reading;
  if (reading.text.empty()) {
    reading.status = value_status::empty;
  } else if (!parse_decimal(reading.text, reading.value)) {
    reading.status = value_status::not_a_number;
  } else {
    // Both limits belong to the range: for 0 to 90, "90" is ok and "90.5" is out_of_range, with
    // 90.5 still in reading.value.
    const bool inside = reading.value >= min && reading.value <= max;
    reading.status = inside ? value_status::ok : value_status::out_of_range;
  }
  return reading;
}

}  // namespace tovalin
