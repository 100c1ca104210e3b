#include "gui/tray.h"

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "documents/phase_picture.h"
#include "gui/main_window.h"
#include "gui/moon_picture.h"
#include "gui/qt_text.h"
#include "gui/settings_file.h"
#include "sky/lunation.h"

namespace tovalin::gui {

namespace {

// The tooltip's times are to the minute: once a minute is enough.
constexpr int refresh_ms = 60 * 1000;
// The icon drawn at the largest size a tray asks for; Qt scales it down.
constexpr int picture_pixels = 64;

// Night colours, 0 to 255: a grey level g of the day picture becomes red
// night_floor + g * (night_red - night_floor) / 255, no green or blue.
constexpr int night_red = 170;
constexpr int night_floor = 12;

QPixmap night_of(const QPixmap& day) {
  QImage image = day.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int red = night_floor + qGray(line[x]) * (night_red - night_floor) / 255;
      line[x] = qRgba(red, 0, 0, qAlpha(line[x]));
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap tray_picture(double elongation, double latitude, int size, bool night) {
  const moon_look look = moon_look_of(elongation);
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  paint_moon(painter, QRectF(0, 0, size, size), look.illuminated_fraction,
             documents::bright_limb_side(look.waxing, latitude));
  painter.end();
  return night ? night_of(picture) : picture;
}

int tray_picture_key(double elongation, double latitude, bool night) {
  const moon_look look = moon_look_of(elongation);
  const int fraction = static_cast<int>(std::lround(look.illuminated_fraction * 64));
  const bool right =
      documents::bright_limb_side(look.waxing, latitude) == documents::limb_side::right;
  return (fraction * 2 + (right ? 1 : 0)) * 2 + (night ? 1 : 0);
}

tray_icon::tray_icon(main_window& window, TForm1& form, std::function<TDateTime()> clock)
    : window_(window), form_(form), clock_(std::move(clock)) {
  tray_.setObjectName(QStringLiteral("TrayIcon"));
  menu_.setObjectName(QStringLiteral("TrayMenu"));
  // Built when it opens: the window's items follow its actions and state.
  connect(&menu_, &QMenu::aboutToShow, this, [this] { fill_menu(); });
  fill_menu();
  tray_.setContextMenu(&menu_);
  connect(&tray_, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger) toggle_window();
          });
  // Hidden in the tray, the window is no longer the last one shown: closing
  // the almanac then must not end the program, closing the window still does.
  QApplication::setQuitOnLastWindowClosed(false);
  window_.installEventFilter(this);
  const char* report = std::getenv("TOVALIN_REPORT_TRAY");
  report_ = report != nullptr && std::string(report) == "1";
  timer_.setInterval(refresh_ms);
  connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
  timer_.start();
  refresh();
  tray_.show();
}

std::unique_ptr<tray_icon> tray_icon::create_if_available(main_window& window, TForm1& form,
                                                          std::function<TDateTime()> clock) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return nullptr;
  return std::make_unique<tray_icon>(window, form, std::move(clock));
}

bool tray_icon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Close) {
    // After the close is handled: a close the window refused keeps it open.
    QTimer::singleShot(0, this, [this] {
      if (!window_.isVisible()) QCoreApplication::quit();
    });
  }
  return QObject::eventFilter(watched, event);
}

void tray_icon::refresh() {
  const TDateTime now = clock_();
  const double e = elongation(now);
  // The almanac window stores its night mode as it toggles: the icon follows
  // it from the start and, after a toggle, at the next minute's refresh.
  const bool night =
      settings_file(QStringLiteral("almanac")).value(QStringLiteral("night"), false).toBool();
  const int key = tray_picture_key(e, form_.FLatitude, night);
  if (key != shown_key_) {
    tray_.setIcon(QIcon(tray_picture(e, form_.FLatitude, picture_pixels, night)));
    shown_key_ = key;
  }
  const QString tooltip =
      text_of(text_.tooltip(now, form_.FLatitude, form_.FLongitude, form_.BashoSelect.text()));
  tray_.setToolTip(tooltip);
  const QString site = tooltip.section(QLatin1Char('\n'), -1);
  if (report_ && site != reported_site_) {
    reported_site_ = site;
    std::printf("tray_site=%s\n", site.toUtf8().constData());
    std::fflush(stdout);
  }
}

void tray_icon::fill_menu() {
  menu_.clear();
  window_.fill_menu(menu_, false);
  menu_.addSeparator();
  QAction* toggle = menu_.addAction(QString::fromUtf8("表示/隠す"));
  toggle->setObjectName(QStringLiteral("ShowHide"));
  connect(toggle, &QAction::triggered, this, [this] { toggle_window(); });
  QAction* quit = menu_.addAction(QString::fromUtf8("終了"));
  quit->setObjectName(QStringLiteral("Quit"));
  connect(quit, &QAction::triggered, this, [this] { window_.quit_program(); });
}

void tray_icon::toggle_window() {
  if (window_.isVisible() && !window_.isMinimized()) {
    window_.hide();
    return;
  }
  window_.showNormal();
  window_.raise();
  window_.activateWindow();
}

}  // namespace tovalin::gui
