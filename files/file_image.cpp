/*
 * Maps a regular file into memory and owns that mapping until destruction or reassignment. read
 * returns an image whose status turns ok only at its end, so each early return leaves it without
 * bytes.
 */
#include "files/file_image.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace tovalin {

file_image::~file_image() {
  release();
}

// The source gives up its pointer, so a mapping has one owner and is unmapped once.
file_image::file_image(file_image&& other) noexcept
    : status_(other.status_),
      memory_(std::exchange(other.memory_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

file_image& file_image::operator=(file_image&& other) noexcept {
  // Without this test, self-assignment would unmap the pages it is about to keep.
  if (this != &other) {
    release();
    status_ = other.status_;
    memory_ = std::exchange(other.memory_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void file_image::release() {
  if (memory_ != nullptr) ::munmap(memory_, size_);
  memory_ = nullptr;
  size_ = 0;
}

file_image file_image::read(const std::string& path, std::size_t max_bytes) {
  file_image image;
  // O_NONBLOCK: a FIFO with no writer is not waited for; fstat refuses it.
  const file_descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    image.status_ = errno == ENOENT ? read_status::missing : read_status::cannot_open;
    return image;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<unsigned long long>(info.st_size) > max_bytes) {
    return image;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // mmap rejects a length of zero, so an empty file stays unmapped and is still ok, with empty
  // bytes.
  if (size > 0) {
    void* memory = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
    if (memory == MAP_FAILED) return image;
    image.memory_ = memory;
    image.size_ = size;
  }
  image.status_ = read_status::ok;
  // The descriptor closes on return; the mapping outlives it.
  return image;
}

}  // namespace tovalin
