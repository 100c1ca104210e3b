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
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
class QSystemTrayIcon;

namespace tovalin::gui {

// The choices as last saved (the user's configuration folder,
// Tovalin/Tovalin.conf, group "reminders"); none at first. A summit or
// bodies that are missing or unusable read as 富士山 and both.
reminder_choice load_reminder_choice();
void save_reminder_choice(const reminder_choice& choice);

// The site reminders are for: the window's, by name and degrees north and
// east, and its height in metres (HYOUKOU=, for the summits' alignments).
struct reminder_site {
  std::string name;
  double latitude = 0;
  double longitude = 0;
  double elevation_m = 0;
};

// Each event's line shows its next time at the site from `now` (Japan
// time): "月の出 [明日 11:58]"; the lead time is a count and a unit
// (分前, 時間前, 日前), up to a week. The summit's alignments are for the
// summit named in 山 (its match shown beside it, the line's next alignment
// following it when typing ends) and for the sun, the moon or both.
class reminders_dialog : public QDialog {
 public:
  reminders_dialog(const reminder_choice& choice, const reminder_site& site, TDateTime now,
                   QWidget* parent = nullptr);
  reminder_choice choice() const;

 private:
  void add_summit_row(QVBoxLayout& layout, const summit_reminder& choice);
  void unit_changed();
  void summit_typed();
  // Computes the next alignment afresh when the summit or the bodies changed.
  void summit_changed(bool bodies_changed);
  summit_reminder summit_choice() const;

  std::vector<std::pair<reminder_event, QCheckBox*>> boxes_;
  QSpinBox* lead_ = nullptr;
  QComboBox* unit_ = nullptr;
  QLineEdit* summit_ = nullptr;
  QLabel* summit_found_ = nullptr;
  QComboBox* bodies_ = nullptr;
  QLabel* summit_next_ = nullptr;
  std::string summit_kept_;  // the query of the summit last found
  reminder_site site_;
  TDateTime now_ = 0;
};

// What the dialog shows beside an event: "明日 11:58", "冬至 12/22 00:03",
// "皆既月食 2026/3/3 18:50", "ダイヤモンド 12/20 16:12:34", or "10日以内になし".
std::string next_event_line(reminder_event event, const reminder_site& site, TDateTime now,
                            const summit_reminder& summit = {});

// Shows a reminder's line: the tray's balloon when there is a tray, else the
// desktop's notification service over D-Bus, else nothing; each stays until
// dismissed where the desktop allows it.
using reminder_display = std::function<void(const std::string& line)>;
reminder_display desktop_reminder_display(QSystemTrayIcon* tray);

class reminder_notifier : public QObject {
 public:
  // The form must outlive the notifier; clock: Japan time now.
  reminder_notifier(TForm1& form, std::function<TDateTime()> clock, reminder_display display,
                    QObject* parent = nullptr);

  // Takes new choices (and saves nothing): the next moments are computed
  // afresh for the window's site.
  void set_choice(reminder_choice choice);
  // After a change of the window's site (site_watch): the moments are
  // computed afresh for the new site; nothing when it did not move.
  void follow_site();
  // Shows what is due and sets the timer for the next moment. A reminder
  // whose event has passed (the computer slept through it) is not shown.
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
  double latitude_ = 0;  // the site of the moments ahead, degrees
  double longitude_ = 0;
  double elevation_m_ = 0;
};

}  // namespace tovalin::gui
