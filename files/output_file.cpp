#include "files/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "files/file_links.h"

namespace tovalin {

namespace {

// What the user reads after "cannot write PATH: ": the system's words for a
// failed call, the writer's for a refusal of its own.
std::string reason_text(const file_error& failure) {
  switch (failure.reason()) {
    case file_reason::unreadable:
    case file_reason::folder_unwritable:
    case file_reason::io_error:
      if (failure.system_error() != 0) return std::strerror(failure.system_error());
      return failure.why();
    default:
      return failure.why();
  }
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Throws when path, after its links, is a file the guard keeps. The path
// is compared as the kernel resolves it, so that any spelling of it (a link,
// "..", /proc/self/cwd/..., another hard link) is the same file.
void refuse_kept(const std::string& path, const output_guard& guard) {
  struct stat target;
  if (::stat(path.c_str(), &target) != 0) return;
  const auto is_target = [&target](const std::string& other) {
    struct stat info;
    return !other.empty() && ::stat(other.c_str(), &info) == 0 && same_file(info, target);
  };
  for (const std::string& input : guard.inputs) {
    if (is_target(input)) {
      throw file_error(path, file_reason::input_file,
                       "it is " + input + ", which the command reads; " + guard.advice);
    }
  }
  for (const output_guard::kept_file& kept : guard.kept) {
    if (is_target(kept.path)) {
      throw file_error(path, file_reason::input_file,
                       "it is " + kept.path + ", " + kept.what + "; " + guard.advice);
    }
  }
}

// Throws when the regular file at `end` holds what the guard keeps.
void refuse_content(const std::string& path, const std::string& end, const output_guard& guard) {
  if (!guard.refuse_content) return;
  const file_read existing = read_file_bytes(end, guard.content_limit);
  if (existing.status != read_status::ok) return;
  const std::string why = guard.refuse_content(existing.bytes);
  if (!why.empty()) throw file_error(path, file_reason::input_file, why + "; " + guard.advice);
}

// Throws for what is neither a stream nor a regular file.
void refuse_kind(const std::string& path, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) {
    throw file_error(path, file_reason::not_a_file, std::strerror(EISDIR), EISDIR);
  }
  if (!S_ISREG(info.st_mode)) {
    throw file_error(path, file_reason::not_a_file,
                     S_ISBLK(info.st_mode) ? "it is a block device" : "it is a socket");
  }
}

output_guard guard_of(std::span<const std::string> inputs) {
  output_guard guard;
  guard.inputs.assign(inputs.begin(), inputs.end());
  return guard;
}

}  // namespace

output_file::output_file(const std::string& path, std::span<const std::string> inputs)
    : output_file(path, guard_of(inputs)) {}

output_file::output_file(const std::string& path, const output_guard& guard) : path_(path) {
  try {
    refuse_kept(path, guard);
    const link_end end = resolve_links(path, path);
    struct stat info;
    const bool exists = !end.in_proc && ::lstat(end.path.c_str(), &info) == 0;
    if (end.in_proc) {
      open_stream(end.path, end.own_descriptor);
    } else if (exists && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
      open_stream(end.path, -1);
    } else {
      if (exists) refuse_kind(path, info);
      if (exists) refuse_content(path, end.path, guard);
      replace_ = std::make_unique<replace_transaction>(path, output_file_options);
    }
  } catch (const file_error& failure) {
    fail(failure);
  }
}

output_file::~output_file() = default;

void output_file::fail(const file_error& failure) const {
  throw file_error(failure, "cannot write " + path_ + ": " + reason_text(failure));
}

// A descriptor of ours is copied, so that the output shares its offset (a
// file stdout appends to is appended to, not overwritten from its start).
void output_file::open_stream(const std::string& node, int own_descriptor) {
  stream_.reset(own_descriptor >= 0 ? ::fcntl(own_descriptor, F_DUPFD_CLOEXEC, 0)
                                    : ::open(node.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (stream_.get() < 0) {
    const int error = errno;
    throw file_error(path_, file_reason::io_error, std::strerror(error), error);
  }
  struct stat info;
  if (own_descriptor < 0 && ::fstat(stream_.get(), &info) == 0 && S_ISREG(info.st_mode)) {
    // Another process's file through /proc: opened without truncation it
    // would keep the old bytes beyond the new ones.
    throw file_error(path_, file_reason::not_a_file,
                     "it names another process's open file; name the file itself");
  }
}

void output_file::write(std::string_view part) {
  try {
    if (replace_) {
      replace_->append(part);
    } else if (!write_all(stream_.get(), part)) {
      const int error = errno;
      throw file_error(path_, file_reason::io_error, std::strerror(error), error);
    }
  } catch (const file_error& failure) {
    fail(failure);
  }
}

void output_file::commit() {
  try {
    if (replace_) replace_->finish();
  } catch (const file_error& failure) {
    fail(failure);
  }
}

void write_output_file(const std::string& path, std::string_view bytes,
                       std::span<const std::string> inputs) {
  output_file file(path, inputs);
  file.write(bytes);
  file.commit();
}

void write_output_file(const std::string& path, std::string_view bytes, const output_guard& guard) {
  output_file file(path, guard);
  file.write(bytes);
  file.commit();
}

}  // namespace tovalin
