#include "gui/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <system_error>

namespace tovalin::gui {

namespace {

// The handler's end of the pair, -1 while no instance exists.
std::atomic<int> handler_socket{-1};
static_assert(std::atomic<int>::is_always_lock_free,
              "the signal handler may only touch a lock-free atomic");

// Async-signal-safe: one write of one byte, errno kept. The socket does not
// block; when it is full a byte is already waiting, so nothing is lost.
extern "C" void write_one_byte(int /*signal*/) {
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(handler_socket.load(), &byte, 1);
  errno = saved_errno;
}

bool started_ignored(int signal, const struct sigaction& found) {
  return signal != SIGTERM && found.sa_handler == SIG_IGN;
}

}  // namespace

termination_signals::termination_signals() {
  assert(handler_socket.load() < 0 && "one instance at a time");
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0) {
    throw std::system_error(errno, std::generic_category(), "socketpair");
  }
  handler_socket.store(sockets_[0]);
  notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { take_up(); });

  struct sigaction action = {};
  action.sa_handler = write_one_byte;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(caught); ++i) {
    sigaction(caught[i], nullptr, &previous_[i]);
    if (!started_ignored(caught[i], previous_[i])) sigaction(caught[i], &action, nullptr);
  }
}

termination_signals::~termination_signals() {
  for (std::size_t i = 0; i < std::size(caught); ++i) sigaction(caught[i], &previous_[i], nullptr);
  handler_socket.store(-1);
  notifier_.reset();
  ::close(sockets_[0]);
  ::close(sockets_[1]);
}

void termination_signals::take_up() {
  // Every byte waiting stands for the same request.
  char bytes[64];
  while (::read(sockets_[1], bytes, sizeof bytes) > 0) {
  }
  requested_ = true;
  // Modal boxes first, each ending its own loop; then the windows, the last
  // of which ends the message loop as a close by hand does.
  QApplication::closeAllWindows();
}

}  // namespace tovalin::gui
