#include "gui/reminders_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/desktop_notification.h"
#include "gui/qt_text.h"
#include "gui/settings_file.h"

namespace tovalin::gui {

namespace {

settings_file settings() {
  return settings_file(QStringLiteral("Tovalin"));
}

// The next moment is looked for within this many days; with nothing due in
// them the notifier looks again after half a day.
constexpr int horizon_days = 3;
constexpr double recheck_days = 0.5;
constexpr double ms_per_day_d = 86400000.0;

}  // namespace

reminder_choice load_reminder_choice() {
  settings_file s = settings();
  reminder_choice choice;
  choice.events = events_from_keys(s.value("reminders/events").toString().toStdString());
  choice.lead_minutes = std::clamp(s.value("reminders/lead_minutes", choice.lead_minutes).toInt(),
                                   0, max_lead_minutes);
  return choice;
}

void save_reminder_choice(const reminder_choice& choice) {
  settings_file s = settings();
  s.setValue("reminders/events", QString::fromStdString(event_keys(choice.events)));
  s.setValue("reminders/lead_minutes", choice.lead_minutes);
}

reminders_dialog::reminders_dialog(const reminder_choice& choice, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("RemindersDialog"));
  setWindowTitle(QString::fromUtf8("通知"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8("観測地点の次の現象を知らせます:"), this));
  auto* grid = new QGridLayout;
  int i = 0;
  for (const reminder_event_row& row : reminder_event_table()) {
    auto* box = new QCheckBox(QString::fromUtf8(row.name), this);
    box->setObjectName(QString::fromUtf8(row.key));
    box->setChecked(std::find(choice.events.begin(), choice.events.end(), row.event) !=
                    choice.events.end());
    grid->addWidget(box, i / 4, i % 4);
    boxes_.emplace_back(row.event, box);
    ++i;
  }
  layout->addLayout(grid);
  auto* form = new QFormLayout;
  lead_ = new QSpinBox(this);
  lead_->setObjectName(QStringLiteral("LeadMinutes"));
  lead_->setRange(0, max_lead_minutes);
  lead_->setSuffix(QString::fromUtf8(" 分前"));
  lead_->setValue(choice.lead_minutes);
  form->addRow(QString::fromUtf8("知らせる時刻:"), lead_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

reminder_choice reminders_dialog::choice() const {
  reminder_choice choice;
  for (const auto& [event, box] : boxes_) {
    if (box->isChecked()) choice.events.push_back(event);
  }
  choice.lead_minutes = lead_->value();
  return choice;
}

reminder_display desktop_reminder_display(QSystemTrayIcon* tray) {
  if (tray != nullptr) {
    return [tray](const reminder& r) {
      tray->showMessage(text_of(r.title), text_of(r.body), QSystemTrayIcon::Information);
    };
  }
  return [](const reminder& r) { send_desktop_notification(text_of(r.title), text_of(r.body)); };
}

reminder_notifier::reminder_notifier(TForm1& form, std::function<TDateTime()> clock,
                                     reminder_display display, QObject* parent)
    : QObject(parent), form_(form), clock_(std::move(clock)), display_(std::move(display)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { wake(); });
  site_check_.setInterval(60 * 1000);
  connect(&site_check_, &QTimer::timeout, this, [this] {
    if (form_.FLatitude == latitude_ && form_.FLongitude == longitude_) return;
    ahead_.clear();  // the old site's moments are not shown
    wake();
  });
}

void reminder_notifier::set_choice(reminder_choice choice) {
  choice_ = std::move(choice);
  ahead_.clear();
  wake();
}

void reminder_notifier::wake() {
  const TDateTime now = clock_();
  // A timer may fire a little early: a second's slack counts as due.
  const TDateTime due_by = now + 1.0 / 86400;
  for (const reminder& r : ahead_) {
    if (r.remind_at <= due_by) display_(r);
  }
  latitude_ = form_.FLatitude;
  longitude_ = form_.FLongitude;
  ahead_ = upcoming_reminders(choice_, std::max(now, due_by), latitude_, longitude_,
                              form_.BashoSelect.text(), horizon_days);
  timer_.stop();
  if (choice_.events.empty()) {
    site_check_.stop();
    return;
  }
  if (!site_check_.isActive()) site_check_.start();
  const double wait_days =
      ahead_.empty() ? recheck_days : std::min(recheck_days, ahead_.front().remind_at - now);
  timer_.start(static_cast<int>(std::ceil(std::max(0.0, wait_days) * ms_per_day_d)));
}

}  // namespace tovalin::gui
