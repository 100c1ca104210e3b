// The one writer of the sites file: edits located in the file's text, built
// into new bytes, committed through a replace_transaction.

#include <algorithm>

#include "files/file_replace.h"
#include "sites/ini_file.h"

namespace tovalin {

namespace {

// The line break of added lines: the file's first one, LF when it has none.
std::string_view line_break_of(std::string_view text) {
  const std::size_t lf = text.find('\n');
  return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Why a name or value would not read back as given; empty when it would.
std::string section_name_fault(std::string_view name) {
  if (name.find_first_of("]\r\n") != std::string_view::npos) {
    return "a section name cannot hold ']' or a line break";
  }
  return is_valid_utf8(name) ? std::string() : "a section name must be UTF-8";
}

std::string key_fault(std::string_view key) {
  if (key.empty() || key.front() == '[' || key.front() == ';' ||
      key.find_first_of("=\r\n") != std::string_view::npos) {
    return "a key must be a name without '=' or a line break, not starting with '[' or ';'";
  }
  return is_valid_utf8(key) ? std::string() : "a key must be UTF-8";
}

std::string value_fault(std::string_view value) {
  if (value.find_first_of(";\r\n") != std::string_view::npos ||
      (!value.empty() && (is_blank(value.front()) || is_blank(value.back())))) {
    return "a value cannot hold ';' or a line break, nor start or end with a blank";
  }
  return is_valid_utf8(value) ? std::string() : "a value must be UTF-8";
}

// Decoding that the reader would do alike: a UTF-8 file does not turn into
// Shift_JIS or back, short of becoming plain ASCII.
bool decodes_alike(text_encoding before, text_encoding after) {
  const auto family = [](text_encoding e) {
    return e == text_encoding::utf8_repaired ? text_encoding::utf8 : e;
  };
  return family(before) == family(after);
}

// The sites file is read and replaced under the writers' lock, through its
// links, keeping everything about it but its bytes, durably; a file shared
// by hard links or marked read-only is left alone.
replace_options sites_file_options(std::chrono::milliseconds lock_wait) {
  replace_options options;
  options.through_links = true;
  options.lock_wait = lock_wait;
  options.read_limit = max_sites_file_bytes;
  options.keep_owner_and_attributes = true;
  options.refuse_hard_links = true;
  options.refuse_read_only = true;
  options.sync_folder = true;
  return options;
}

}  // namespace

void ini_file::write_integer(std::string_view section, std::string_view key, int value) const {
  update_ini_file(
      path_, [&](ini_editor& editor) { editor.set_value(section, key, std::to_string(value)); });
}

void ini_editor::refuse(file_reason reason, const std::string& why) const {
  throw sites_error(file_.path_, reason, why);
}

// UTF-8 text in the file's own encoding (UTF-16 files are held as UTF-8).
std::string ini_editor::encoded(std::string_view utf8) const {
  if (file_.encoding_ != text_encoding::cp932) return std::string(utf8);
  std::string out;
  if (!to_cp932(utf8, out)) {
    refuse(file_reason::encoding, "\"" + std::string(utf8) + "\" cannot be written in Shift_JIS");
  }
  return out;
}

std::string ini_editor::encoded_name(std::string_view section) const {
  const std::string fault = section_name_fault(section);
  if (!fault.empty()) refuse(file_reason::bad_name, fault);
  std::string header = "[";
  return header.append(encoded(section)).append("]");
}

std::string ini_editor::entry_line(std::string_view key, std::string_view value) const {
  std::string fault = key_fault(key);
  if (fault.empty()) fault = value_fault(value);
  if (!fault.empty()) refuse(file_reason::bad_name, fault);
  return encoded(key) + "=" + encoded(value);
}

void ini_editor::replace_text(std::string text) {
  file_.reparse(std::move(text));
  changed_ = true;
}

void ini_editor::insert(std::size_t at, std::string_view lines) {
  std::string text = file_.bytes_;
  text.insert(at, lines);
  replace_text(std::move(text));
}

const ini_section& ini_editor::existing(std::string_view name, std::string_view what) const {
  const ini_section* section = file_.sections_.find(name);
  if (section == nullptr) {
    refuse(file_reason::invalid_edit,
           "no section [" + std::string(trim(name)) + "] " + std::string(what));
  }
  return *section;
}

std::size_t ini_editor::lead_begin(const ini_section& section) const {
  const std::vector<ini_section>& all = file_.sections_.sections();
  const ini_section* previous = &section == all.data() ? nullptr : &section - 1;
  line_decoder decoder(file_.line_encoding());
  return section_lead_begin(file_.bytes_, file_.text_begin_, previous, section, decoder);
}

// lines after the last line, which gets a line break first if it has none.
void ini_editor::append(std::string_view lines) {
  const std::string& text = file_.bytes_;
  const bool joins_last_line = text.size() > file_.text_begin_ && text.back() != '\n';
  insert(text.size(),
         (joins_last_line ? std::string(line_break_of(text)) : std::string()) + std::string(lines));
}

void ini_editor::set_value(std::string_view section, std::string_view key, std::string_view value) {
  section = trim(section);
  key = trim(key);
  const std::string line = entry_line(key, value);
  const std::string_view eol = line_break_of(file_.bytes_);
  const ini_file::value_site site = file_.locate(section, key);
  if (site.key.found) {
    std::string text = file_.bytes_;
    text.replace(site.key.value_begin, site.key.value_end - site.key.value_begin, encoded(value));
    file_.reparse(std::move(text));
    changed_ = true;
  } else if (site.section != nullptr) {
    insert(site.key.insert_at,
           site.key.insert_needs_break ? std::string(eol) + line : line + std::string(eol));
  } else {
    append(encoded_name(section) + std::string(eol) + line + std::string(eol));
  }
}

void ini_editor::add_section(std::string_view name, const std::vector<ini_entry>& entries,
                             std::string_view before) {
  name = trim(name);
  const std::string_view eol = line_break_of(file_.bytes_);
  std::string lines = encoded_name(name) + std::string(eol);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (same_name(trim(entries[j].key), trim(entries[i].key))) {
        refuse(file_reason::invalid_edit, "the key " + entries[i].key + " is given twice");
      }
    }
    lines += entry_line(trim(entries[i].key), entries[i].value) + std::string(eol);
  }
  if (file_.sections_.find(name) != nullptr) {
    refuse(file_reason::invalid_edit, "a section [" + std::string(name) + "] exists already");
  }
  if (before.empty()) return append(lines);
  insert(lead_begin(existing(before, "to add [" + std::string(name) + "] before")), lines);
}

bool ini_editor::remove_section(std::string_view name) {
  name = trim(name);
  std::string text = file_.bytes_;
  line_decoder decoder(file_.line_encoding());
  const std::vector<ini_section>& sections = file_.sections_.sections();
  bool found = false;
  // From the last to the first, so that earlier offsets stay valid.
  for (auto s = sections.rbegin(); s != sections.rend(); ++s) {
    if (!same_name(s->name, name)) continue;
    const std::size_t end = section_cut_end(file_.bytes_, *s, decoder);
    text.erase(s->header_begin, end - s->header_begin);
    found = true;
  }
  if (found) {
    file_.reparse(std::move(text));
    changed_ = true;
  }
  return found;
}

bool ini_editor::remove_key(std::string_view section, std::string_view key) {
  const ini_section* found = file_.sections_.find(section);
  if (found == nullptr) return false;
  key = trim(key);
  line_decoder decoder(file_.line_encoding());
  std::vector<ini_line> lines;
  walk_lines(file_.bytes_, found->body_begin, found->body_end, decoder, [&](const ini_line& line) {
    if (line.info.kind == line_kind::key && same_name(line.info.name, key)) lines.push_back(line);
    return true;
  });
  if (lines.empty()) return false;
  std::string text = file_.bytes_;
  // From the last to the first, so that earlier offsets stay valid.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    text.erase(line->begin, line->next - line->begin);
  }
  replace_text(std::move(text));
  return true;
}

void ini_editor::rename_section(std::string_view name, std::string_view new_name) {
  name = trim(name);
  new_name = trim(new_name);
  const ini_section& renamed = existing(name, "to rename");
  const ini_section* other = file_.sections_.find(new_name);
  if (other != nullptr && other != &renamed) {
    refuse(file_reason::invalid_edit, "a section [" + std::string(new_name) + "] exists already");
  }
  const std::string header = encoded_name(new_name);
  std::string text = file_.bytes_;
  line_decoder decoder(file_.line_encoding());
  const std::vector<ini_section>& sections = file_.sections_.sections();
  // From the last to the first, so that earlier offsets stay valid.
  for (auto s = sections.rbegin(); s != sections.rend(); ++s) {
    if (!same_name(s->name, name)) continue;
    std::size_t open = s->header_begin;
    while (is_blank(text[open])) ++open;
    const std::size_t close = header_close(file_.bytes_, open, s->body_begin, decoder);
    text.replace(open, close + 1 - open, header);
  }
  replace_text(std::move(text));
}

void ini_editor::move_section(std::string_view name, std::string_view before) {
  const ini_section& moved = existing(name, "to move");
  if (!before.empty()) {
    const ini_section& next = existing(before, "to move [" + std::string(trim(name)) + "] before");
    if (&next == &moved) return;
  }
  // Later duplicates go along, so that the first section of the name, the one
  // read, stays the first.
  line_decoder decoder(file_.line_encoding());
  std::string lines;
  std::vector<byte_range> spans;
  for (const ini_section& s : file_.sections_.sections()) {
    if (!same_name(s.name, moved.name)) continue;
    spans.push_back({lead_begin(s), section_cut_end(file_.bytes_, s, decoder)});
    lines.append(file_.bytes_, spans.back().begin, spans.back().end - spans.back().begin);
    // A last line without its break would join the header after it.
    if (lines.back() != '\n') lines += line_break_of(file_.bytes_);
  }
  std::string text = file_.bytes_;
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    text.erase(span->begin, span->end - span->begin);
  }
  replace_text(std::move(text));
  if (before.empty()) return append(lines);
  insert(lead_begin(*file_.sections_.find(before)), lines);
}

// The new file's bytes, refused when they would not read back as edited.
std::string ini_editor::checked_disk_bytes() const {
  if (!file_.exact_) {
    refuse(file_reason::encoding,
           "its UTF-16 has unpaired surrogates or an odd byte, which cannot be kept");
  }
  const std::string bytes = file_.disk_bytes();
  if (bytes.size() > max_sites_file_bytes) {
    refuse(file_reason::too_large, "the new file would be " + std::to_string(bytes.size()) +
                                       " bytes, over the limit of " +
                                       std::to_string(max_sites_file_bytes) + " bytes (1 MiB)");
  }
  // A Shift_JIS file whose only non-UTF-8 bytes were a replaced value (an
  // INDEX typed in full-width digits) or a removed section would read as
  // UTF-8 afterwards, and every name in it would be decoded anew, moving the
  // sites under the INDEX just written.
  if (!decodes_alike(file_.encoding_, detect_encoding(bytes).encoding) && !is_ascii(bytes)) {
    refuse(file_reason::encoding, "the edit would change how the rest of the file decodes");
  }
  return bytes;
}

void update_ini_file(const std::string& path, const std::function<void(ini_editor&)>& change,
                     std::chrono::milliseconds lock_wait) {
  try {
    replace_transaction transaction(path, sites_file_options(lock_wait));
    ini_editor editor(ini_file::from_text(path, transaction.bytes()));
    editor.exists_ = transaction.exists();
    change(editor);
    if (!editor.changed_) return;
    const std::string bytes = editor.checked_disk_bytes();
    if (transaction.exists() && bytes == transaction.bytes()) return;
    transaction.commit(bytes);
  } catch (const sites_error&) {
    throw;
  } catch (const file_error& failure) {
    throw sites_error(failure);  // the writer's refusals, in the window's words
  }
}

}  // namespace tovalin
