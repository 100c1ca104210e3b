#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout or shutdown, Ctrl+C, a closed
// terminal) turned into a request to close every window, carried out on the
// GUI thread. Closing the main window ends the message loop, so the program
// ends the way closing it by hand ends it, remembered site included.

#include <csignal>
#include <iterator>
#include <memory>

class QSocketNotifier;

namespace tovalin::gui {

class termination_signals {
 public:
  // Catches the three signals from now on; one instance at a time. SIGINT
  // and SIGHUP stay ignored when the process started with them ignored
  // (nohup, a background job of a script). Throws std::system_error when the
  // socket pair that carries them cannot be made.
  termination_signals();
  // Puts the dispositions found at construction back, then drops the pair.
  ~termination_signals();
  termination_signals(const termination_signals&) = delete;
  termination_signals& operator=(const termination_signals&) = delete;

  // True once a signal has been taken up on the GUI thread: the windows
  // open then were closed, modal boxes first. Every later signal closes
  // whatever is open by then (an error box of the closing, for instance).
  bool requested() const { return requested_; }

 private:
  void take_up();

  static constexpr int caught[] = {SIGTERM, SIGINT, SIGHUP};
  int sockets_[2] = {-1, -1};  // [0] written by the handler, [1] read here
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previous_[std::size(caught)] = {};
  bool requested_ = false;
};

}  // namespace tovalin::gui
