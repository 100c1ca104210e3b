#include "files/file_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "files/file_error.h"

namespace tovalin {

namespace {

// Opens (creating) the lock file. Read access is enough for flock(), so a
// lock file that another user created readable only still serves. Never
// through a symbolic link: the lock file is ours to create, not a way to
// create files elsewhere.
int open_lock_file(const std::string& lock_path, const std::string& shown_path) {
  int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(lock_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw file_error(shown_path, file_reason::folder_unwritable,
                     "cannot open the lock file " + lock_path + ": " + std::strerror(error), error);
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw file_error(shown_path, file_reason::folder_unwritable,
                     "the lock file " + lock_path + " is not a regular file");
  }
  return fd;
}

// A blocking flock() in a helper thread, so that a writer that never lets go
// cannot hang this one: when the wait runs out the caller leaves, and the
// helper closes the descriptor, dropping the lock, as soon as it gets it.
struct lock_waiter {
  std::mutex mutex;
  std::condition_variable done_signal;
  bool done = false;
  bool abandoned = false;
  int error = 0;  // errno of a failed flock(), 0 when locked
};

// 0 when fd holds the lock, else the errno; ETIMEDOUT when the wait ran out
// (fd then belongs to the helper).
int wait_for_lock(int fd, std::chrono::milliseconds wait) {
  const auto waiter = std::make_shared<lock_waiter>();
  std::thread([waiter, fd] {
    int result;
    do {
      result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : errno;
    const std::lock_guard<std::mutex> hold(waiter->mutex);
    if (waiter->abandoned) {
      ::close(fd);
      return;
    }
    waiter->done = true;
    waiter->error = error;
    waiter->done_signal.notify_one();
  }).detach();
  std::unique_lock<std::mutex> hold(waiter->mutex);
  if (!waiter->done_signal.wait_for(hold, wait, [&] { return waiter->done; })) {
    waiter->abandoned = true;
    return ETIMEDOUT;
  }
  return waiter->error;
}

}  // namespace

writer_lock::writer_lock(const std::string& folder, const std::string& name,
                         const std::string& shown_path, std::chrono::milliseconds wait) {
  const std::string lock_path = folder + "/." + name + ".lock";
  fd_ = open_lock_file(lock_path, shown_path);
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  const int error = errno == EWOULDBLOCK ? wait_for_lock(fd_, wait) : errno;
  if (error == 0) return;
  if (error == ETIMEDOUT) {  // fd_ now belongs to the abandoned wait
    throw file_error(shown_path, file_reason::lock_timeout,
                     "another writer has held " + lock_path + " for over " +
                         std::to_string(wait.count()) + " ms");
  }
  ::close(fd_);
  throw file_error(shown_path, file_reason::io_error,
                   "cannot lock " + lock_path + ": " + std::strerror(error), error);
}

writer_lock::~writer_lock() {
  ::close(fd_);  // closing the only descriptor of the lock file drops the lock
}

}  // namespace tovalin
