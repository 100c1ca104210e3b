// The program: the model's window shown with Qt.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/TovalinUnit1.h"
#include "gui/almanac_window.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/sites_editor_dialog.h"
#include "gui/termination_signals.h"
#include "places/gazetteer.h"

namespace {

// With TOVALIN_REPORT_SHOWN=1 in the environment the program prints, once,
// "shown_unix_us=<microseconds since 1970>" when the window is first exposed;
// scripts/bench_startup.sh subtracts the moment it started the process.
class first_exposure_report : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::printf("shown_unix_us=%lld\n",
                  static_cast<long long>(
                      std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
      std::fflush(stdout);
      window->removeEventFilter(this);
    }
    return false;
  }
};

// tovalin-launch sets TOVALIN_FIRST_START=1 when it has just copied the
// sample sites file for the user: the program then offers, over its window,
// to add the user's own place before the sample cities.
bool first_start() {
  const char* flag = std::getenv("TOVALIN_FIRST_START");
  const bool first = flag != nullptr && std::string(flag) == "1";
  ::unsetenv("TOVALIN_FIRST_START");  // not for the programs this one starts
  return first;
}

void report_first_exposure_if_asked(QWidget& window) {
  const char* flag = std::getenv("TOVALIN_REPORT_SHOWN");
  if (flag == nullptr || std::string(flag) != "1") return;
  window.winId();  // creates the native window, so windowHandle() exists before show()
  window.windowHandle()->installEventFilter(new first_exposure_report(&window));
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  QApplication app(argc, argv);
  // The labels use localeconv()'s decimal point: LC_NUMERIC must stay the
  // user's whatever Qt or a platform plugin did while starting.
  std::setlocale(LC_NUMERIC, "");

  const tovalin::gui::error_display show_error = tovalin::gui::show_error_box;
  try {
    tovalin::gui::configure_application(app);
    // Held until the sites file is written: a signal then closes at most the
    // closing's error box and cannot cut the write short.
    const tovalin::gui::termination_signals termination;
    // FormCreate and its first refresh run here, before anything is shown;
    // an error in them shows its box now.
    std::unique_ptr<tovalin::TForm1> form =
        tovalin::create_main_form(tovalin::system_platform(), show_error);
    // A signal taken up during a start-up error box: the window never opens.
    if (!termination.requested()) {
      tovalin::gui::main_window window(*form, show_error,
                                       tovalin::gui::text_scale(QApplication::primaryScreen()));
      tovalin::gui::almanac_opener almanac(*form, tovalin::system_platform(), show_error, &window);
      // Read on the first search only: the window's start does not wait for it.
      tovalin::places::gazetteer places(tovalin::places::user_language());
      const auto edit_sites = [&form, &places, &window](bool own_place) {
        const auto editor = tovalin::gui::make_sites_editor(*form, places, &window);
        if (own_place) editor->offer_own_place();
        editor->exec();
      };
      window.set_actions({[&almanac] { almanac.open(); }, [&edit_sites] { edit_sites(false); }});
      report_first_exposure_if_asked(window);
      window.show();
      if (first_start()) QTimer::singleShot(0, &window, [&edit_sites] { edit_sites(true); });
      QApplication::exec();
    }
    // The window is gone: an error writing the sites file shows on its own.
    tovalin::destroy_main_form(std::move(form), show_error);
  } catch (const std::exception& error) {
    show_error(error.what());
  } catch (...) {
    show_error("");
  }
  return 0;
}
