#pragma once
// A whole regular file read at once into memory of its own, aligned to a
// page and mapped whole before the read (no page faulted in one at a time):
// for megabytes read to be used in place, such as a kept index. Unlike a
// mapping of the file itself, the bytes stay whole whatever happens to the
// file after the read.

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
  // device of that name is neither waited for nor read), read whole; a file
  // that grows or shrinks while read is failed. Never throws for the file.
  static file_image read(const std::string& path, std::size_t max_bytes);

  read_status status() const { return status_; }
  // The file's bytes; empty unless ok.
  std::string_view bytes() const { return {static_cast<const char*>(memory_), size_}; }

 private:
  void release();

  read_status status_ = read_status::failed;
  void* memory_ = nullptr;
  std::size_t mapped_ = 0;  // bytes mapped at memory_
  std::size_t size_ = 0;    // of them, the file's
};

}  // namespace tovalin
