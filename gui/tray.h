#pragma once
// The tray icon: the moon's phase now, a tooltip with the moon's age and the
// next rises and sets, and the window's menu with 表示/隠す. Made only where
// the desktop has a system tray; without one nothing changes.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/TovalinUnit1.h"
#include "app/tray_text.h"

namespace tovalin::gui {

class main_window;

// The moon as the tray shows it: a square picture `size` pixels wide for an
// elongation (degrees), the bright limb on the side seen from the latitude.
// night: the almanac's night mode, the lit part dark red, the dark part
// near-black, so the tray does not glare beside a night-mode window.
QPixmap tray_picture(double elongation, double latitude, int size, bool night = false);

// What the picture depends on, to a 64th of the lit fraction (under half a
// pixel at the tray's 16 to 32 pixels) and the side: a new key, a repaint.
int tray_picture_key(double elongation, double latitude, bool night = false);

class tray_icon : public QObject {
 public:
  // The window and its form must outlive the icon; clock: Japan time now.
  tray_icon(main_window& window, TForm1& form, std::function<TDateTime()> clock);

  // A tray icon when the desktop has a tray, else none.
  static std::unique_ptr<tray_icon> create_if_available(main_window& window, TForm1& form,
                                                        std::function<TDateTime()> clock);

  // Repaints the icon if the phase's picture changed and sets the tooltip.
  void refresh();

  QSystemTrayIcon& icon() { return tray_; }
  QMenu& menu() { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill_menu();
  void toggle_window();

  main_window& window_;
  TForm1& form_;
  std::function<TDateTime()> clock_;
  tray_text text_;
  QMenu menu_;  // before the icon, which points to it until it goes
  QSystemTrayIcon tray_;
  QTimer timer_;
  int shown_key_ = -1;
  // TOVALIN_REPORT_TRAY=1: each new tooltip's site goes to standard output
  // ("tray_site=<name>"), for the real-window tests to wait on.
  bool report_ = false;
  QString reported_site_;
};

}  // namespace tovalin::gui
