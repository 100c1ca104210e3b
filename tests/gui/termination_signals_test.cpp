// SIGTERM, SIGINT and SIGHUP close the window the way a close by hand does:
// the message loop ends, modal boxes open at the time go first, and nothing
// is left behind that would stop a later box from showing.

#include "gui/termination_signals.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <string>

#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

const int caught[] = {SIGTERM, SIGINT, SIGHUP};

// Each test starts with the three signals at their default action, as a
// program started from a desktop finds them, and puts back what it found.
class signal_test : public window_test {
 protected:
  void SetUp() override {
    window_test::SetUp();
    for (std::size_t i = 0; i < std::size(caught); ++i) {
      sigaction(caught[i], nullptr, &saved_[i]);
      std::signal(caught[i], SIG_DFL);
    }
    // Ends a loop that the signal failed to end, so a fault fails the test
    // instead of hanging it.
    watchdog_.setSingleShot(true);
    watchdog_.callOnTimeout([] {
      ADD_FAILURE() << "the loop did not end within 5 s";
      QApplication::closeAllWindows();
      QCoreApplication::exit(1);
    });
    watchdog_.start(5000);
  }
  void TearDown() override {
    watchdog_.stop();
    for (std::size_t i = 0; i < std::size(caught); ++i) sigaction(caught[i], &saved_[i], nullptr);
    window_test::TearDown();
  }

  // Runs an error box modally, over the window if there is one, raises
  // `signal` while it shows, and says whether the box ran until closed
  // rather than returning at once.
  bool box_ran(int signal_after_ms, int signal) {
    const auto box = make_error_box("./Tovalin.ini に書き込めません", window.get());
    QTimer raise;  // scoped: never fires after this box is gone
    raise.setSingleShot(true);
    raise.callOnTimeout([signal] { std::raise(signal); });
    raise.start(signal_after_ms);
    QTimer shown;
    bool was_visible = false;
    shown.callOnTimeout([&] { was_visible = was_visible || box->isVisible(); });
    shown.start(1);
    box->exec();
    return was_visible && !box->isVisible();
  }

 private:
  QTimer watchdog_;
  struct sigaction saved_[std::size(caught)] = {};
};

class each_signal : public signal_test, public ::testing::WithParamInterface<int> {};

TEST_P(each_signal, EndsTheMessageLoopWithTheWindowClosed) {
  open();
  window->show();
  const termination_signals termination;
  QTimer::singleShot(20, [signal = GetParam()] { std::raise(signal); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(termination.requested());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(by, each_signal, ::testing::ValuesIn(caught), [](const auto& info) {
  return std::string(info.param == SIGTERM  ? "SIGTERM"
                     : info.param == SIGINT ? "SIGINT"
                                            : "SIGHUP");
});

TEST_F(signal_test, ErrorBoxOpenOverTheWindowIsClosedFirst) {
  open();
  window->show();
  const termination_signals termination;
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = box_ran(50, SIGTERM); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(signal_test, BeforeTheLoopClosesTheStartUpBoxAndLaterBoxesStillShow) {
  const termination_signals termination;
  EXPECT_TRUE(box_ran(50, SIGHUP));  // a start-up error box
  EXPECT_TRUE(termination.requested());
  // The closing's error box must still show, and a second signal closes it.
  EXPECT_TRUE(box_ran(50, SIGTERM));
  EXPECT_TRUE(termination.requested());
}

TEST_F(signal_test, HangUpAndInterruptIgnoredAtStartStayIgnored) {
  std::signal(SIGHUP, SIG_IGN);
  std::signal(SIGINT, SIG_IGN);
  {
    const termination_signals termination;
    std::raise(SIGHUP);
    std::raise(SIGINT);
    QCoreApplication::processEvents();
    EXPECT_FALSE(termination.requested());
  }
  EXPECT_EQ(std::signal(SIGHUP, SIG_DFL), SIG_IGN);
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_IGN);
}

TEST_F(signal_test, DispositionsFoundComeBackAfterwards) {
  std::signal(SIGTERM, SIG_IGN);  // SIGTERM is caught even when found ignored
  {
    const termination_signals termination;
    std::raise(SIGTERM);
    QCoreApplication::processEvents();
    EXPECT_TRUE(termination.requested());
  }
  for (const int signal : caught) {
    EXPECT_EQ(std::signal(signal, SIG_DFL), signal == SIGTERM ? SIG_IGN : SIG_DFL) << signal;
  }
}

}  // namespace
}  // namespace tovalin::gui::testing
