#include "app/sites_file.h"

#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <utility>

#include "app/errors.h"

namespace tovalin {

namespace {

// ---------------------------------------------------------------------------
// Bytes on disk

enum class read_status { ok, missing, failed };

// Reads a whole regular file. O_NONBLOCK keeps a FIFO of that name from
// blocking the open; anything but a regular file counts as failed.
read_status read_file(const std::string& path, std::string& bytes, struct stat& info) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? read_status::missing : read_status::failed;
  read_status status = read_status::ok;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    status = read_status::failed;
  } else {
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        status = read_status::failed;
        break;
      }
    }
  }
  ::close(fd);
  if (status != read_status::ok) bytes.clear();
  return status;
}

bool write_all_at(int fd, std::string_view data, off_t offset) {
  while (!data.empty()) {
    const ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// The process umask, read without changing it (umask() itself would race with
// other threads creating files). Linux shows it in /proc/self/status.
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
  }
  return 022;
}

void sync_directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : path.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // durability of the rename only; the file is already complete
  ::close(fd);
}

// A complete new file next to the old one, then rename() over it, so the old
// file stays whole until the new one is. False when the folder will not take
// a new file or the rename fails; throws when the new file cannot be written
// (a full disk), since overwriting in place would then fail as well.
bool replace_by_rename(const std::string& path, std::string_view content, const struct stat* old,
                       const std::string& message) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Keep the owner when root rewrites someone else's file. Owner first:
  // chown clears set-id bits that the chmod below restores.
  if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0) {
    // An ordinary user cannot give files away; the file becomes theirs, as
    // any editor would leave it.
  }
  const mode_t mode = old ? (old->st_mode & 07777) : (0666 & ~current_umask());
  bool ok = ::fchmod(fd, mode) == 0 && write_all_at(fd, content, 0) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    throw platform_error(message);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  sync_directory_of(path);
  return true;
}

// Overwrites the file through its own descriptor: for a folder that will not
// take a new file, a bind-mounted file (rename gives EBUSY) and a symlink
// (written through rather than replaced by a plain file). The new bytes go
// over the old ones before the size is cut, and if a write fails the old
// bytes are put back as far as the disk allows.
void overwrite_in_place(const std::string& path, std::string_view content,
                        std::string_view old_content, bool existed, const std::string& message) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (existed ? 0 : O_CREAT), 0666);
  if (fd < 0) throw platform_error(message);
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    ok = write_all_at(fd, content, 0) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 &&
         ::fsync(fd) == 0;
    if (!ok && existed) {
      (void)(write_all_at(fd, old_content, 0) &&
             ::ftruncate(fd, static_cast<off_t>(old_content.size())) == 0);
    }
  }
  ok = (::close(fd) == 0) && ok;
  if (!ok) throw platform_error(message);
}

// ---------------------------------------------------------------------------
// Decoding

// Length of the well-formed UTF-8 sequence at s[i] (overlongs, surrogates and
// code points above U+10FFFF excluded), or 0.
std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() - i < n) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return n;
}

bool is_valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // ASCII runs dominate; skip them without the per-sequence checks.
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    if (i == s.size()) break;
    const std::size_t n = utf8_sequence_length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";  // U+FFFD

enum class encoding { utf8, utf8_repaired, cp932 };

// Turns one line of the file (no line break in it) into UTF-8. One decoder
// serves a whole file; it is used for reading and for locating lines to edit,
// so both always see the same text.
class line_decoder {
 public:
  explicit line_decoder(encoding e) : encoding_(e) {
    if (encoding_ == encoding::cp932) {
      cd_ = ::iconv_open("UTF-8", "CP932");
    }
  }
  ~line_decoder() {
    if (cd_ != invalid()) ::iconv_close(cd_);
  }
  line_decoder(const line_decoder&) = delete;
  line_decoder& operator=(const line_decoder&) = delete;

  // The decoded line; views into raw when no conversion is needed, otherwise
  // into a buffer reused until the next call.
  std::string_view decode(std::string_view raw) {
    switch (encoding_) {
      case encoding::utf8:
        return raw;
      case encoding::utf8_repaired:
        return repair_utf8(raw);
      case encoding::cp932:
        return from_cp932(raw);
    }
    return raw;
  }

 private:
  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

  std::string_view repair_utf8(std::string_view raw) {
    out_.clear();
    for (std::size_t i = 0; i < raw.size();) {
      const std::size_t n = utf8_sequence_length(raw, i);
      if (n == 0) {
        out_ += replacement_character;
        ++i;
      } else {
        out_.append(raw.data() + i, n);
        i += n;
      }
    }
    return out_;
  }

  std::string_view from_cp932(std::string_view raw) {
    out_.clear();
    if (cd_ == invalid()) {
      // No CP932 converter in this C library: keep ASCII, mark the rest.
      for (const char c : raw) {
        if (static_cast<unsigned char>(c) < 0x80) {
          out_ += c;
        } else {
          out_ += replacement_character;
        }
      }
      return out_;
    }
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // A CP932 character is one or two bytes and becomes at most three bytes
    // of UTF-8; the replacement for a bad byte is three bytes too.
    out_.resize(raw.size() * 3 + 8);
    char* in = const_cast<char*>(raw.data());
    std::size_t in_left = raw.size();
    std::size_t used = 0;
    while (in_left > 0) {
      char* out = out_.data() + used;
      std::size_t out_left = out_.size() - used;
      const std::size_t r = ::iconv(cd_, &in, &in_left, &out, &out_left);
      used = out_.size() - out_left;
      if (r != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out_.resize(out_.size() * 2);
        continue;
      }
      // EILSEQ or EINVAL (a lead byte at the end): glibc stops at the bad
      // byte, so skipping exactly one keeps a following ASCII byte ('=', ']')
      // what it is.
      if (out_.size() - used < replacement_character.size()) out_.resize(out_.size() * 2);
      std::memcpy(out_.data() + used, replacement_character.data(), replacement_character.size());
      used += replacement_character.size();
      ++in;
      --in_left;
    }
    out_.resize(used);
    return out_;
  }

  encoding encoding_;
  iconv_t cd_ = invalid();
  std::string out_;
};

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// Chooses the file's encoding and how many leading bytes (a BOM) are not text.
// A BOM declares UTF-8 even if bytes after it are broken; those become U+FFFD.
std::pair<encoding, std::size_t> detect_encoding(std::string_view bytes) {
  if (bytes.substr(0, utf8_bom.size()) == utf8_bom) {
    return {is_valid_utf8(bytes.substr(utf8_bom.size())) ? encoding::utf8 : encoding::utf8_repaired,
            utf8_bom.size()};
  }
  return {is_valid_utf8(bytes) ? encoding::utf8 : encoding::cp932, 0};
}

// Calls f(begin, end, next) for each line of bytes[start, size): [begin, end)
// is the line without its line break (LF or CRLF), next where the following
// line starts (end of input for the last line). A lone CR is not a line break.
template <typename F>
void for_each_raw_line(std::string_view bytes, std::size_t start, F&& f) {
  std::size_t begin = start;
  while (begin < bytes.size()) {
    const void* lf = std::memchr(bytes.data() + begin, '\n', bytes.size() - begin);
    std::size_t end, next;
    if (lf == nullptr) {
      end = next = bytes.size();
    } else {
      end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
      next = end + 1;
      if (end > begin && bytes[end - 1] == '\r') --end;
    }
    if (!f(begin, end, next)) return;
    begin = next;
  }
}

// ---------------------------------------------------------------------------
// Lines

// Blanks around names and values: ASCII white space other than LF. None of
// these bytes can be the second byte of a CP932 character.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

char fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// FNV-1a of the ASCII-folded name.
std::uint64_t folded_hash(std::string_view s) {
  std::uint64_t h = 14695981039346656037u;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(fold(c));
    h *= 1099511628211u;
  }
  return h;
}

// The section index is an open-addressed table (linear probing, a power of
// two in size, at most half full) of positions in the section list plus one,
// 0 marking an empty slot. A file of a million sites stays a few cheap
// probes per name, without a node allocation per name.
// Returns the slot holding name, or the empty slot where it belongs.
template <typename NameOf>
std::size_t probe(const std::vector<std::size_t>& table, std::string_view name, NameOf name_of) {
  const std::size_t mask = table.size() - 1;
  for (std::size_t i = folded_hash(name) & mask;; i = (i + 1) & mask) {
    if (table[i] == 0 || same_name(name_of(table[i] - 1), name)) return i;
  }
}

enum class line_kind {
  other,          // blank, comment, or text without '='
  header,         // "[name]", anything after ']' ignored
  broken_header,  // starts with '[' but has no ']'
  key,            // "key=value", split at the first '='
};

struct line_info {
  line_kind kind = line_kind::other;
  std::string_view name;  // section name or key, trimmed
  std::string_view value;
};

// Classifies one decoded line. A line that starts like a header but lacks its
// ']' is taken as a damaged header: it ends the section before it, and the
// keys after it belong to no section until the next good header. Giving them
// to the site above would hand out another site's coordinates.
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
  info.value = trim(text.substr(eq + 1));
  return info;
}

// ---------------------------------------------------------------------------
// Numbers

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool parse_int32(std::string_view s, int& result) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  std::int64_t magnitude = 0;
  for (const char c : s) {
    if (!is_digit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{1} << 31) return false;  // also keeps huge inputs short
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  result = static_cast<int>(value);
  return true;
}

// The C locale, for strtod_l once the text has been checked and its separator
// replaced by '.'.
locale_t c_numeric_locale() {
  static const locale_t loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// [sign] digits [sep digits] | [sign] sep digits, then [e|E [sign] digits],
// with sep the current locale's decimal separator. Returns the same number
// spelled for the C locale, or empty when s is not such a number.
std::string normalize_decimal(std::string_view s) {
  const struct lconv* conv = ::localeconv();
  std::string_view sep = (conv && conv->decimal_point && *conv->decimal_point)
                             ? std::string_view(conv->decimal_point)
                             : std::string_view(".");
  std::string out;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) {
    out += s[i++];
    ++digits;
  }
  if (s.substr(i, sep.size()) == sep) {
    i += sep.size();
    out += '.';
    while (i < s.size() && is_digit(s[i])) {
      out += s[i++];
      ++digits;
    }
  }
  if (digits == 0) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) {
      out += s[i++];
      ++exponent_digits;
    }
    if (exponent_digits == 0) return {};
  }
  if (i != s.size()) return {};
  return out;
}

bool parse_decimal(std::string_view s, double& result) {
  const std::string text = normalize_decimal(s);
  const locale_t loc = c_numeric_locale();
  if (text.empty() || loc == static_cast<locale_t>(0)) return false;
  errno = 0;
  char* end = nullptr;
  const double value = ::strtod_l(text.c_str(), &end, loc);
  // Overflow gives ±HUGE_VAL and is refused; underflow gives a finite number
  // (zero or subnormal), which is what the text says to the nearest double.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
  result = value;
  return true;
}

// ---------------------------------------------------------------------------
// Writing

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Text to add to a CP932 file must be CP932; false when it cannot be.
bool to_cp932(std::string_view utf8, std::string& out) {
  if (is_ascii(utf8)) {
    out.assign(utf8);
    return true;
  }
  const iconv_t cd = ::iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* o = out.data();
  std::size_t out_left = out.size();
  const std::size_t r = ::iconv(cd, &in, &in_left, &o, &out_left);
  ::iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || in_left != 0) return false;
  out.resize(out.size() - out_left);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

ini_file::ini_file(std::string path) : path_(std::move(path)) {
  std::string bytes;
  struct stat info;
  if (read_file(path_, bytes, info) != read_status::ok) return;
  parse(bytes);
}

ini_file ini_file::from_text(std::string path, std::string_view bytes) {
  ini_file file;
  file.path_ = std::move(path);
  file.parse(bytes);
  return file;
}

void ini_file::parse(std::string_view bytes) {
  const auto [enc, start] = detect_encoding(bytes);
  line_decoder decoder(enc);
  text_.reserve(bytes.size() - start + bytes.size() / 8);

  // A duplicate of an earlier name is skipped whole: its keys are never read
  // (no merging), just as write_integer edits only the first one.
  const auto name_of = [this](std::size_t i) -> std::string_view { return sections_[i].name; };
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::size_t current = none;  // index of the section whose lines these are
  for_each_raw_line(bytes, start, [&](std::size_t begin, std::size_t end, std::size_t) {
    const std::size_t line_start = text_.size();
    text_ += decoder.decode(std::string_view(bytes).substr(begin, end - begin));
    text_ += '\n';
    const line_info line = classify(std::string_view(text_).substr(line_start));
    if (line.kind == line_kind::header || line.kind == line_kind::broken_header) {
      if (current != none) sections_[current].body_end = line_start;
      current = none;
      if (line.kind == line_kind::header) {
        if (index_.size() < 2 * (sections_.size() + 1)) {
          std::vector<std::size_t> grown(std::max<std::size_t>(64, 2 * index_.size()), 0);
          for (std::size_t n = 0; n < sections_.size(); ++n) {
            grown[probe(grown, sections_[n].name, name_of)] = n + 1;
          }
          index_.swap(grown);
        }
        const std::size_t slot = probe(index_, line.name, name_of);
        if (index_[slot] == 0) {
          current = sections_.size();
          sections_.push_back({std::string(line.name), text_.size(), text_.size()});
          index_[slot] = current + 1;
        }
      }
    }
    return true;
  });
  if (current != none) sections_[current].body_end = text_.size();
}

const ini_file::section* ini_file::find_section(std::string_view name) const {
  if (index_.empty()) return nullptr;
  const std::size_t slot = probe(
      index_, trim(name), [this](std::size_t i) -> std::string_view { return sections_[i].name; });
  return index_[slot] == 0 ? nullptr : &sections_[index_[slot] - 1];
}

bool ini_file::find_value(std::string_view section_name, std::string_view key,
                          std::string_view& value) const {
  const section* s = find_section(section_name);
  if (!s) return false;
  key = trim(key);
  const std::string_view body =
      std::string_view(text_).substr(s->body_begin, s->body_end - s->body_begin);
  std::size_t pos = 0;
  while (pos < body.size()) {
    std::size_t lf = body.find('\n', pos);
    if (lf == std::string_view::npos) lf = body.size();
    const line_info line = classify(body.substr(pos, lf - pos));
    if (line.kind == line_kind::key && same_name(line.name, key)) {
      value = line.value;
      return true;
    }
    pos = lf + 1;
  }
  return false;
}

std::vector<std::string> ini_file::section_names() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const section& s : sections_) names.push_back(s.name);
  return names;
}

std::string ini_file::read_string(std::string_view section, std::string_view key) const {
  std::string_view value;
  return find_value(section, key, value) ? std::string(value) : std::string();
}

int ini_file::read_integer(std::string_view section, std::string_view key,
                           int default_value) const {
  std::string_view text;
  int value;
  if (find_value(section, key, text) && parse_int32(text, value)) return value;
  return default_value;
}

double ini_file::read_float(std::string_view section, std::string_view key,
                            double default_value) const {
  std::string_view text;
  double value;
  if (find_value(section, key, text) && parse_decimal(text, value)) return value;
  return default_value;
}

void ini_file::write_integer(std::string_view section_name, std::string_view key, int value) const {
  const std::string message = path_ + " に書き込めません";
  section_name = trim(section_name);
  key = trim(key);

  std::string bytes;
  struct stat info;
  const read_status status = read_file(path_, bytes, info);
  if (status == read_status::failed) throw platform_error(message);
  const bool existed = status == read_status::ok;

  const auto [enc, start] = detect_encoding(bytes);
  line_decoder decoder(enc);
  const std::string_view raw(bytes);

  // The first line break decides the one used for added lines.
  const std::size_t first_lf = raw.find('\n');
  const std::string_view eol =
      (first_lf != std::string_view::npos && first_lf > 0 && raw[first_lf - 1] == '\r') ? "\r\n"
                                                                                        : "\n";

  bool in_section = false, section_found = false, key_found = false;
  std::size_t value_begin = 0, value_end = 0;  // raw bytes of the value to replace
  std::size_t insert_at = 0;                   // raw offset after the section's last key line
  bool insert_needs_break = false;             // that line is the last and has no line break
  for_each_raw_line(raw, start, [&](std::size_t begin, std::size_t end, std::size_t next) {
    const line_info line = classify(decoder.decode(raw.substr(begin, end - begin)));
    if (line.kind == line_kind::header || line.kind == line_kind::broken_header) {
      if (in_section) return false;  // the first matching section is over
      if (line.kind == line_kind::header && same_name(line.name, section_name)) {
        in_section = section_found = true;
        insert_at = next;
        insert_needs_break = next == end;
      }
    } else if (in_section && line.kind == line_kind::key) {
      insert_at = next;
      insert_needs_break = next == end;
      if (same_name(line.name, key)) {
        // '=' and the blanks are single bytes that no CP932 character
        // contains, so the raw line splits exactly where the decoded one did.
        const std::size_t eq = raw.find('=', begin);
        value_begin = eq + 1;
        while (value_begin < end && is_blank(raw[value_begin])) ++value_begin;
        value_end = end;
        while (value_end > value_begin && is_blank(raw[value_end - 1])) --value_end;
        key_found = true;
        return false;
      }
    }
    return true;
  });

  const std::string number = std::to_string(value);
  std::string content;
  if (key_found) {
    content.reserve(bytes.size() + number.size());
    content.append(raw.substr(0, value_begin));
    content += number;
    content.append(raw.substr(value_end));
  } else {
    // A name that would not read back as the same section or key is refused
    // rather than written as a line that means something else.
    if (section_name.find_first_of("]\r\n") != std::string_view::npos ||
        key.find_first_of("=\r\n") != std::string_view::npos || key.empty() || key.front() == '[' ||
        key.front() == ';') {
      throw platform_error(message);
    }
    std::string section_text, key_text;
    if (enc == encoding::cp932) {
      if (!to_cp932(section_name, section_text) || !to_cp932(key, key_text)) {
        throw platform_error(message);
      }
    } else {
      section_text.assign(section_name);
      key_text.assign(key);
    }
    std::string key_line = key_text + "=" + number;
    if (section_found) {
      content.reserve(bytes.size() + key_line.size() + 4);
      content.append(raw.substr(0, insert_at));
      if (insert_needs_break) {
        content += eol;
        content += key_line;
      } else {
        content += key_line;
        content += eol;
      }
      content.append(raw.substr(insert_at));
    } else {
      content = bytes;
      if (content.size() > start && content.back() != '\n') content += eol;
      content += "[" + section_text + "]";
      content += eol;
      content += key_line;
      content += eol;
    }
  }

  // A Shift_JIS file whose only non-UTF-8 bytes were the replaced value (an
  // INDEX typed in full-width digits into a UTF-8 file) would read as UTF-8
  // afterwards and every name in it would be decoded anew, moving the sites
  // under the INDEX just written. Such a file is left as it is.
  if (detect_encoding(content).first != enc && !is_ascii(content)) {
    throw platform_error(message);
  }

  // A symlink is written through in place: renaming over it would replace the
  // link with a plain file and leave its target stale.
  struct stat link_info;
  const bool is_symlink = ::lstat(path_.c_str(), &link_info) == 0 && S_ISLNK(link_info.st_mode);
  if (!is_symlink && replace_by_rename(path_, content, existed ? &info : nullptr, message)) return;
  overwrite_in_place(path_, content, bytes, existed, message);
}

}  // namespace tovalin
