// The program: the model's window shown with Qt.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/TovalinUnit1.h"
#include "app/almanac_browser.h"
#include "app/launch_options.h"
#include "gui/almanac_window.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/reminders_dialog.h"
#include "gui/site_watch.h"
#include "gui/sites_editor_dialog.h"
#include "gui/termination_signals.h"
#include "gui/translations.h"
#include "gui/tray.h"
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

tovalin::launch_options parse_arguments(int argc, char* argv[]) {
  const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
  return tovalin::parse_launch_arguments(args);
}

// The almanac on the site named on the command line, over the window.
void open_almanac_on(tovalin::gui::almanac_opener& almanac, tovalin::TForm1& form,
                     const std::string& site) {
  almanac.open();
  if (site.empty() || almanac.window() == nullptr) return;
  const int index = tovalin::launch_site_index(form.BashoSelect.items(), site);
  if (index < 0) {
    std::fprintf(stderr, "tovalin: no site called '%s'; the almanac shows the window's site\n",
                 site.c_str());
    return;
  }
  almanac.window()->show_sites(
      tovalin::almanac_sites(form.BashoSelect.items(),
                             tovalin::open_sites_file(tovalin::system_platform())),
      index);
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help and --version answer without a display.
  if (const tovalin::launch_options asked = parse_arguments(argc, argv);
      asked.help || asked.version) {
    std::fputs((asked.help ? tovalin::usage_text() : tovalin::version_text()).c_str(), stdout);
    return 0;
  }
  std::setlocale(LC_ALL, "");
  QApplication app(argc, argv);
  // The labels use localeconv()'s decimal point: LC_NUMERIC must stay the
  // user's whatever Qt or a platform plugin did while starting.
  std::setlocale(LC_NUMERIC, "");
  // Qt has taken its own options (-platform, -style, …) out of argv.
  const tovalin::launch_options options = parse_arguments(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "tovalin: %s\n", options.error.c_str());
    return 2;
  }
  tovalin::gui::install_qt_translation(app);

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
      const auto clock = tovalin::system_platform().clock;
      const auto tray = tovalin::gui::tray_icon::create_if_available(window, *form, clock);
      tovalin::gui::reminder_notifier reminders(
          *form, clock, tovalin::gui::desktop_reminder_display(tray ? &tray->icon() : nullptr));
      reminders.set_choice(tovalin::gui::load_reminder_choice());
      // After the tray and the reminders, before them gone: it hooks the form.
      tovalin::gui::site_watch site_changes(*form);
      if (tray) site_changes.add_listener([&tray] { tray->refresh(); });
      site_changes.add_listener([&reminders] { reminders.follow_site(); });
      const auto choose_reminders = [&reminders, &window, &form, clock] {
        const tovalin::gui::reminder_site site{form->BashoSelect.text(), form->FLatitude,
                                               form->FLongitude, form->FElevation};
        tovalin::gui::reminders_dialog dialog(tovalin::gui::load_reminder_choice(), site, clock(),
                                              &window);
        if (dialog.exec() != QDialog::Accepted) return;
        tovalin::gui::save_reminder_choice(dialog.choice());
        reminders.set_choice(dialog.choice());
      };
      window.set_actions(
          {[&almanac] { almanac.open(); }, [&edit_sites] { edit_sites(false); }, choose_reminders});
      report_first_exposure_if_asked(window);
      window.show();
      using opened = tovalin::launch_options::window;
      if (const bool first = first_start(); first || options.open == opened::sites) {
        QTimer::singleShot(0, &window, [&edit_sites, first] { edit_sites(first); });
      } else if (options.open == opened::almanac) {
        QTimer::singleShot(0, &window, [&almanac, &form, &options] {
          open_almanac_on(almanac, *form, options.site);
        });
      }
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
