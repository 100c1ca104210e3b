#pragma once
// Reminders in the running program: the settings dialog (通知…), the
// choices remembered with QSettings, and the notifier that shows each
// reminder on the desktop at its moment.

#include <QDialog>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/TovalinUnit1.h"
#include "app/reminders.h"

class QCheckBox;
class QSpinBox;
class QSystemTrayIcon;

namespace tovalin::gui {

// The choices as last saved (the user's configuration folder,
// Tovalin/Tovalin.conf, group "reminders"); none at first.
reminder_choice load_reminder_choice();
void save_reminder_choice(const reminder_choice& choice);

class reminders_dialog : public QDialog {
 public:
  explicit reminders_dialog(const reminder_choice& choice, QWidget* parent = nullptr);
  reminder_choice choice() const;

 private:
  std::vector<std::pair<reminder_event, QCheckBox*>> boxes_;
  QSpinBox* lead_ = nullptr;
};

// Shows a reminder: the tray's balloon when there is a tray, else the
// desktop's notification service over D-Bus, else nothing.
using reminder_display = std::function<void(const reminder&)>;
reminder_display desktop_reminder_display(QSystemTrayIcon* tray);

class reminder_notifier : public QObject {
 public:
  // The form must outlive the notifier; clock: Japan time now.
  reminder_notifier(TForm1& form, std::function<TDateTime()> clock, reminder_display display,
                    QObject* parent = nullptr);

  // Takes new choices (and saves nothing): the next moments are computed
  // afresh for the window's site, and again within a minute of a change of
  // the window's site.
  void set_choice(reminder_choice choice);
  // Shows what is due and sets the timer for the next moment.
  void wake();
  // The reminders ahead as last computed, soonest first.
  const std::vector<reminder>& ahead() const { return ahead_; }

 private:
  TForm1& form_;
  std::function<TDateTime()> clock_;
  reminder_display display_;
  reminder_choice choice_;
  std::vector<reminder> ahead_;
  QTimer timer_;
  // Once a minute: a change of the window's site recomputes the moments.
  QTimer site_check_;
  double latitude_ = 0;  // the site of the moments ahead, degrees
  double longitude_ = 0;
};

}  // namespace tovalin::gui
