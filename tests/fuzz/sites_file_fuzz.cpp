// Fuzzes the sites-file reader and the writer with arbitrary file bytes.
// Reading must never fail, and writing INDEX must leave every other byte as
// it was: the file afterwards is the file before with either
//   - the trimmed value of one INDEX line (before any ';' comment) replaced
//     by the new number,
//   - one "INDEX=<n>" line added at a line boundary (after a line break, or
//     after the last line with the file's line break put before it), or
//   - "[SYSTEM]" and "INDEX=<n>" lines added at the end,
// and it reads back with the same sites, the same coordinates and the new
// INDEX. A UTF-16 file (byte-order mark FF FE or FE FF) is held to the same
// rules on its text, as the C library's converter reads it. Then a site added
// before the first one must be listed there, and removing it must give back
// the file as it was. Any breach stops the run with a trap, so libFuzzer
// keeps the input.

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "sites/ini_file.h"
#include "sites/sites_error.h"
#include "text_edits.h"

namespace {

using tovalin::ini_file;
using namespace tovalin::fuzz;

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

void remove_scratch();

[[noreturn]] void fail(const char* what, std::string_view before, std::string_view after) {
  remove_scratch();  // libFuzzer leaves by _Exit after a trap: no destructors run
  std::fprintf(stderr, "sites_file_fuzz: %s\n", what);
  const auto dump = [](const char* name, std::string_view bytes) {
    std::fprintf(stderr, "%s (%zu bytes):", name, bytes.size());
    for (const char c : bytes) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
  };
  dump("before", before);
  dump("after", after);
  __builtin_trap();
}

// One folder per fuzzing process, removed at exit, in TOVALIN_FUZZ_SCRATCH
// when set, else on tmpfs when there is one: the writer syncs every file it
// writes, which on a disk costs milliseconds a run.
class scratch_folder {
 public:
  scratch_folder() {
    std::error_code error;
    const char* chosen = std::getenv("TOVALIN_FUZZ_SCRATCH");
    std::filesystem::path base = chosen != nullptr && *chosen != '\0' ? chosen : "/dev/shm";
    if (!std::filesystem::is_directory(base, error) || ::access(base.c_str(), W_OK) != 0) {
      base = std::filesystem::temp_directory_path();
    }
    std::string pattern = (base / "tovalin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("sites_file_fuzz: mkdtemp");
      std::abort();
    }
    folder_ = pattern;
    file_ = (folder_ / "Tovalin.ini").string();
  }
  ~scratch_folder() { remove(); }
  void remove() const {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  const std::string& file() const { return file_; }

 private:
  std::filesystem::path folder_;
  std::string file_;
};

const scratch_folder& scratch() {
  static const scratch_folder folder;
  return folder;
}

void remove_scratch() {
  scratch().remove();
}

void write_bytes(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (!ok) {
    std::perror("sites_file_fuzz: writing the input");
    std::abort();
  }
}

std::string read_bytes(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

// What the program takes from a sites file: the site list and each site's
// coordinates. NaN marks a coordinate that falls back on the default.
struct reading {
  std::vector<std::string> names;
  std::vector<std::uint64_t> coordinates;  // bit patterns: IDO, KEIDO per name

  bool operator==(const reading&) const = default;
};

reading read_sites(const ini_file& file) {
  reading r;
  r.names = file.section_names();
  for (const std::string& name : r.names) {
    r.coordinates.push_back(std::bit_cast<std::uint64_t>(file.read_float(name, "IDO", NAN)));
    r.coordinates.push_back(std::bit_cast<std::uint64_t>(file.read_float(name, "KEIDO", NAN)));
  }
  return r;
}

// The INDEX write, at the level of the file's text: exactly one of the three
// allowed edits.
void check_index_edit(const std::string& before, const std::string& after, bool utf16,
                      bool system_before, const std::string& old_index_text, int index) {
  const std::string number = std::to_string(index);
  const std::size_t lf = before.find('\n');
  const std::string eol =
      lf != std::string::npos && lf > 0 && before[lf - 1] == '\r' ? "\r\n" : "\n";
  const std::string key_line = "INDEX=" + number;
  const std::size_t bom =
      !utf16 && before.substr(0, utf8_bom.size()) == utf8_bom ? utf8_bom.size() : 0;
  if (!system_before) {
    const bool joins_last_line = before.size() > bom && before.back() != '\n';
    const std::string added = (joins_last_line ? eol : "") + "[SYSTEM]" + eol + key_line + eol;
    if (after != before + added) fail("the SYSTEM section was not added at the end", before, after);
    return;
  }
  std::string_view old_value;
  if (replaced_value(before, after, number, bom, old_value)) {
    // The edited line is the one the reader takes INDEX from. Only ASCII
    // compares: other bytes were decoded for the reader.
    if (before != after && is_ascii_text(old_value) && old_value != old_index_text) {
      fail("an INDEX line other than the one read was edited", before, after);
    }
    return;
  }
  const bool line_added =
      inserted(before, after, key_line + eol,
               [&](std::size_t k) { return k > bom && before[k - 1] == '\n'; }) ||
      (!before.empty() && before.back() != '\n' && before.size() > bom &&
       inserted(before, after, eol + key_line, [&](std::size_t k) { return k == before.size(); }));
  if (!line_added) fail("bytes other than INDEX changed", before, after);
  if (!old_index_text.empty()) fail("INDEX was added beside an existing one", before, after);
}

// The edit API: a site added before the first named one is listed there and
// reads back, renames there and back to the same bytes and moves to the end;
// removing it again gives back the file as it was (plus the line break an
// unterminated last line got when the site went at the end).
void check_site_edits(const std::string& path, const reading& sites) {
  const std::string name = "Fuzz site";
  const auto first = std::find_if(sites.names.begin(), sites.names.end(),
                                  [](const std::string& n) { return !n.empty(); });
  const std::string before_name = first == sites.names.end() ? "" : *first;
  const std::string original = read_bytes(path);
  try {
    tovalin::update_ini_file(path, [&](tovalin::ini_editor& e) {
      e.add_section(name, {{"IDO", "1.5"}}, before_name);
    });
  } catch (const tovalin::sites_error& error) {
    const bool exists = std::any_of(sites.names.begin(), sites.names.end(), [&](auto& n) {
      return n.size() == name.size() &&
             std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) ==
                      (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
             });
    });
    if (!(exists && error.reason() == tovalin::file_reason::invalid_edit)) {
      fail(error.detail().c_str(), original, read_bytes(path));
    }
    return;
  }
  const ini_file added(path);
  std::vector<std::string> expected = sites.names;
  const auto at = std::find(expected.begin(), expected.end(), before_name);
  expected.insert(before_name.empty() ? expected.end() : at, name);
  if (added.section_names() != expected || added.read_float(name, "IDO", 0) != 1.5) {
    fail("the added site does not read back in its place", original, read_bytes(path));
  }
  // Renamed and back, the bytes are those of the add; moved to the end, the
  // other sites keep their order and the moved one its value.
  const std::string with_site = read_bytes(path);
  tovalin::update_ini_file(path, [&](tovalin::ini_editor& e) {
    e.rename_section(name, "Fuzz renamed");
    e.rename_section("Fuzz renamed", name);
  });
  if (read_bytes(path) != with_site)
    fail("renaming there and back changed bytes", with_site, read_bytes(path));
  tovalin::update_ini_file(path, [&](tovalin::ini_editor& e) { e.move_section(name, ""); });
  const ini_file moved(path);
  std::vector<std::string> at_end = sites.names;
  at_end.push_back(name);
  if (moved.section_names() != at_end || moved.read_float(name, "IDO", 0) != 1.5) {
    fail("the site moved to the end does not read back there", with_site, read_bytes(path));
  }
  tovalin::update_ini_file(path, [&](tovalin::ini_editor& e) { e.remove_section(name); });
  const std::string restored = read_bytes(path);
  if (restored != original && restored.rfind(original, 0) != 0) {
    fail("removing the added site did not give the file back", original, restored);
  }
  if (ini_file(path).section_names() != sites.names) {
    fail("removing the added site changed the list", original, restored);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = scratch().file();
  const std::string before(reinterpret_cast<const char*>(data), size);
  write_bytes(path, before);

  const ini_file file(path);
  const reading old_sites = read_sites(file);
  if (read_sites(ini_file::from_text(path, before)) != old_sites) {
    fail("the file and its text read differently", before, before);
  }
  // Reads of names that are not there, or barely there, must be harmless.
  (void)file.read_string("", "");
  (void)file.read_integer(" SYSTEM ", " index ", 7);
  (void)file.read_float(old_sites.names.empty() ? "" : old_sites.names.back(), "IDO", 0);
  const std::string old_index_text = file.read_string("SYSTEM", "INDEX");

  bool utf16 = false;
  std::string before_text;
  const bool well_formed = text_of(before, before_text, utf16);
  const int index = index_for(data, size);
  try {
    file.write_integer("SYSTEM", "INDEX", index);
  } catch (const tovalin::sites_error& error) {
    // The refusals, with the file kept as it was: a Shift_JIS file whose
    // only non-UTF-8 bytes are the INDEX value would be read as UTF-8 after
    // the write; malformed UTF-16 cannot be written back as it was.
    const bool kept_from_reencoding = !utf16 && !is_valid_utf8(before) &&
                                      !is_ascii_text(old_index_text) &&
                                      error.reason() == tovalin::file_reason::encoding;
    const bool kept_malformed = utf16 && !well_formed;
    if (!(kept_from_reencoding || kept_malformed) || read_bytes(path) != before) {
      fail(error.detail().c_str(), before, read_bytes(path));
    }
    return 0;
  }
  const std::string after = read_bytes(path);
  std::string after_text;
  if (!text_of(after, after_text, utf16) || !well_formed) {
    fail("UTF-16 that does not convert was written", before, after);
  }
  check_index_edit(before_text, after_text, utf16, has_system_section(old_sites.names),
                   old_index_text, index);

  // Meaning: the same sites and coordinates, and INDEX as written.
  const ini_file reread(path);
  reading new_sites = read_sites(reread);
  if (!has_system_section(old_sites.names)) {
    if (new_sites.names.empty() || new_sites.names.back() != "SYSTEM") {
      fail("the added SYSTEM section does not read back", before, after);
    }
    new_sites.names.pop_back();
    new_sites.coordinates.resize(new_sites.coordinates.size() - 2);
  }
  if (new_sites != old_sites) {
    fail("sites or coordinates read differently", before, after);
  }
  if (reread.read_integer("SYSTEM", "INDEX", 0) != index ||
      reread.read_integer("SYSTEM", "INDEX", 1) != index) {
    fail("INDEX does not read back as written", before, after);
  }

  check_site_edits(path, read_sites(reread));

  // The replacement goes through a temporary file next to the real one;
  // nothing of it may be left behind, only the writers' lock file.
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(scratch().folder())) {
    entries.push_back(entry.path().filename().string());
  }
  std::sort(entries.begin(), entries.end());
  if (entries != std::vector<std::string>{".Tovalin.ini.lock", "Tovalin.ini"}) {
    fail("a temporary file was left next to the sites file", before, after);
  }
  return 0;
}
