#pragma once
// A whole regular file mapped into memory, read-only, every page at once
// (none faulted in one at a time) and aligned to a page: megabytes used in
// place without a copy, such as a kept index. A file replaced by a rename,
// as the one atomic writer (file_replace.h) replaces every file, leaves the
// mapped bytes whole; a file cut short in place while it is mapped would
// fault its reader, so this is for files only this program writes, through
// that writer.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_bytes.h"

namespace tovalin {

class file_image {
 public:
  file_image() = default;
  ~file_image();
  file_image(file_image&& other) noexcept;
  file_image& operator=(file_image&& other) noexcept;
  file_image(const file_image&) = delete;
  file_image& operator=(const file_image&) = delete;

  // As read_file_bytes: a regular file of at most max_bytes (a FIFO or a
  // device of that name is neither waited for nor mapped). Never throws for
  // the file.
  static file_image read(const std::string& path, std::size_t max_bytes);

  read_status status() const { return status_; }
  // The file's bytes; empty unless ok.
  std::string_view bytes() const { return {static_cast<const char*>(memory_), size_}; }

 private:
  void release();

  read_status status_ = read_status::failed;
  void* memory_ = nullptr;
  std::size_t size_ = 0;  // bytes mapped at memory_
};

}  // namespace tovalin
