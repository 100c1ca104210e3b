#pragma once
// Files the program writes for the user (an almanac, an export): complete
// or not at all, and never at the cost of another file. What the shell's
// `>` would refuse is refused; what it would write into as a stream (a
// FIFO, a device, /dev/stdout) is written into, never replaced.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_bytes.h"
#include "files/file_replace.h"

namespace tovalin {

// How an output file is replaced: through its symbolic links (kept, and not
// another user's in a shared sticky folder), no lock, nothing read; refused
// when the user may not write it or it has no write permission at all
// (root included), when it has other names, and when its owner, group, mode
// or extended attributes cannot be kept; the folder is not synced.
inline constexpr replace_options output_file_options{.through_links = true,
                                                     .lock_wait = std::nullopt,
                                                     .read_limit = std::nullopt,
                                                     .keep_owner_and_attributes = true,
                                                     .refuse_hard_links = true,
                                                     .refuse_read_only = true,
                                                     .sync_folder = false,
                                                     .calls = &system_file_calls};

// Files an output must never replace, beyond what the writer refuses of its
// own, each refused with file_reason::input_file before anything is written.
struct output_guard {
  // The files the command reads, compared by device and inode after links.
  std::vector<std::string> inputs;
  // Other files kept the same way, with what they are for the refusal
  // ("the working folder's sites file").
  struct kept_file {
    std::string path;
    std::string what;
  };
  std::vector<kept_file> kept;
  // Given the bytes of the regular file already at the path (after links;
  // at most content_limit of them, none read for a larger file), the reason
  // to refuse it, or "" to replace it.
  std::function<std::string(std::string_view bytes)> refuse_content;
  std::size_t content_limit = 0;
  // Appended to every refusal of the guard: how to write elsewhere.
  std::string advice = "name another file";
};

// One output, written a part at a time and committed once.
//
// What `path` names decides how it is written:
// - a FIFO or a character device (/dev/null, a terminal), or a link into
//   /proc (/dev/stdout, /dev/fd/N): opened for writing as it is, without
//   creating or truncating it, each part written at once; a descriptor of
//   this process (/dev/stdout) is written through a copy of it;
// - a regular file, or none yet: written to a temporary file beside it
//   (after its links) and renamed over it at commit, keeping its owner,
//   group, mode and extended attributes; without commit it stays as it was.
// Refused before anything is written: what the guard keeps (the files the
// command reads, compared by device and inode after their links), a folder,
// socket or block device, and what output_file_options refuse.
//
// Every failure throws file_error with what() "cannot write PATH: REASON"
// (REASON the system's, or the refusal's: "read-only file", "it is the
// file the command reads").
class output_file {
 public:
  explicit output_file(const std::string& path, std::span<const std::string> inputs = {});
  output_file(const std::string& path, const output_guard& guard);
  ~output_file();
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  void write(std::string_view part);
  // Replaces the regular file; nothing more for a stream.
  void commit();
  // Whether it is written as a stream rather than replaced.
  bool streamed() const { return stream_.get() >= 0; }

 private:
  [[noreturn]] void fail(const file_error& failure) const;
  void open_stream(const std::string& node, int own_descriptor);

  std::string path_;
  file_descriptor stream_;
  std::unique_ptr<replace_transaction> replace_;
};

// The whole output at once: output_file(path, inputs), write, commit.
void write_output_file(const std::string& path, std::string_view bytes,
                       std::span<const std::string> inputs = {});
void write_output_file(const std::string& path, std::string_view bytes, const output_guard& guard);

}  // namespace tovalin
