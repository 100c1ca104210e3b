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

file_image::file_image(file_image&& other) noexcept
    : status_(other.status_),
      memory_(std::exchange(other.memory_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0)),
      size_(std::exchange(other.size_, 0)) {}

file_image& file_image::operator=(file_image&& other) noexcept {
  if (this != &other) {
    release();
    status_ = other.status_;
    memory_ = std::exchange(other.memory_, nullptr);
    mapped_ = std::exchange(other.mapped_, 0);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void file_image::release() {
  if (memory_ != nullptr) ::munmap(memory_, mapped_);
  memory_ = nullptr;
  mapped_ = size_ = 0;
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
  if (size > 0) {
    // One more byte than the file, to see it has not grown.
    image.mapped_ = size + 1;
    image.memory_ = ::mmap(nullptr, image.mapped_, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (image.memory_ == MAP_FAILED) {
      image.memory_ = nullptr;
      image.mapped_ = 0;
      return image;
    }
  }
  auto* bytes = static_cast<char*>(image.memory_);
  std::size_t done = 0;
  while (done < image.mapped_) {
    const ssize_t n = ::pread(fd.get(), bytes + done, image.mapped_ - done, done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done != size) {  // failed, shrank or grew while read
    image.release();
    return image;
  }
  image.size_ = size;
  ::mprotect(image.memory_, image.mapped_, PROT_READ);
  image.status_ = read_status::ok;
  return image;
}

}  // namespace tovalin
