/*
 * Lets the user pick events, a lead time and a summit, keeps that choice in the settings, and
 * shows the reminders when they fall due. The dialog works on the site and time it was given at
 * the start, and its choice() reads the widgets without saving. The notifier works in a loop: wake
 * shows what is due from ahead_, computes ahead_ again and sets the single-shot timer that calls
 * wake next. New choices or a moved site empty ahead_ first and then enter the same loop.
 */
#include "gui/reminders_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/summit_reminders.h"
#include "gui/desktop_notification.h"
#include "gui/help_box.h"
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

// Missing keys give an invalid QVariant, so the events and the summit are parsed from empty text
// while the lead time falls back to the struct's own default. The clamp brings an edited value
// back into range; text that is not a number reads as 0.
reminder_choice load_reminder_choice() {
  settings_file s = settings();
  reminder_choice choice;
  choice.events = events_from_keys(s.value("reminders/events").toString().toStdString());
  choice.lead_minutes = std::clamp(s.value("reminders/lead_minutes", choice.lead_minutes).toInt(),
                                   0, max_lead_minutes);
  choice.summit = summit_reminder_of(s.value("reminders/summit").toString().toStdString(),
                                     s.value("reminders/summit_bodies").toString().toStdString());
  return choice;
}

void save_reminder_choice(const reminder_choice& choice) {
  settings_file s = settings();
  s.setValue("reminders/events", QString::fromStdString(event_keys(choice.events)));
  s.setValue("reminders/lead_minutes", choice.lead_minutes);
  s.setValue("reminders/summit", QString::fromStdString(choice.summit.summit));
  s.setValue("reminders/summit_bodies", QString::fromUtf8(bodies_key(choice.summit.bodies)));
}

// Searches only as many days ahead as next_event_horizon_days gives for the event, and the same
// number appears in the text when nothing is found.
std::string next_event_line(reminder_event event, const reminder_site& site, TDateTime now,
                            const summit_reminder& summit) {
  const int days = next_event_horizon_days(event);
  const std::optional<reminder> next =
      next_event(event, now, site.latitude, site.longitude, days, summit, site.elevation_m);
  if (!next) return std::to_string(days) + "日以内になし";
  // Should the name hold no （, find returns npos and substr keeps the whole name.
  if (event == reminder_event::summit) {
    // "ダイヤモンド（富士山<剣ヶ峯>・太陽が沈む）": its mark; the summit is beside 山.
    return next->name.substr(0, next->name.find("（")) + " " +
           when_text(next->event_time, now, true);
  }
  const std::string when = when_text(next->event_time, now);
  // A term or an eclipse says which: the row's name is only the kind.
  const bool named = event == reminder_event::solar_term || event == reminder_event::eclipse;
  return named ? next->name + " " + when : when;
}

// Builds the widgets from the given choice and computes every event's next time once, against the
// fixed now_; later only the summit's line is computed again.
reminders_dialog::reminders_dialog(const reminder_choice& choice, const reminder_site& site,
                                   TDateTime now, QWidget* parent)
    : QDialog(parent), site_(site), now_(now) {
  setObjectName(QStringLiteral("RemindersDialog"));
  setWindowTitle(QString::fromUtf8("通知"));
  auto* layout = new QVBoxLayout(this);
  auto* heading =
      new QLabel(text_of("観測地点 " + (site.name.empty() ? std::string("（なし）") : site.name) +
                         " の次の現象を知らせます:"),
                 this);
  heading->setObjectName(QStringLiteral("ReminderSite"));
  layout->addWidget(heading);
  auto* grid = new QGridLayout;
  grid->setColumnMinimumWidth(2, 16);
  int i = 0;
  for (const reminder_event_row& row : reminder_event_table()) {
    auto* box = new QCheckBox(QString::fromUtf8(row.name), this);
    box->setObjectName(QString::fromUtf8(row.key));
    box->setChecked(std::find(choice.events.begin(), choice.events.end(), row.event) !=
                    choice.events.end());
    auto* next = new QLabel(text_of(next_event_line(row.event, site, now, choice.summit)), this);
    next->setObjectName(QStringLiteral("next_") + QString::fromUtf8(row.key));
    next->setBuddy(box);
    // Kept for summit_changed, which writes to this label unchecked, so the event table must
    // contain the summit's row.
    if (row.event == reminder_event::summit) summit_next_ = next;
    // Two events a row: box and time, a gap, box and time.
    const int column = (i % 2) * 3;
    // The fourth event (i = 3) goes to row 1 with its box in column 3 and its time in column 4;
    // column 2 stays empty as the gap.
    grid->addWidget(box, i / 2, column);
    grid->addWidget(next, i / 2, column + 1);
    boxes_.emplace_back(row.event, box);
    ++i;
  }
  layout->addLayout(grid);
  add_summit_row(*layout, choice.summit);
  auto* lead_row = new QHBoxLayout;
  lead_ = new QSpinBox(this);
  lead_->setObjectName(QStringLiteral("LeadCount"));
  unit_ = new QComboBox(this);
  unit_->setObjectName(QStringLiteral("LeadUnit"));
  unit_->addItem(QString::fromUtf8("分前"), static_cast<int>(lead_unit::minutes));
  unit_->addItem(QString::fromUtf8("時間前"), static_cast<int>(lead_unit::hours));
  unit_->addItem(QString::fromUtf8("日前"), static_cast<int>(lead_unit::days));
  const lead_time lead = lead_time_of(choice.lead_minutes);
  unit_->setCurrentIndex(unit_->findData(static_cast<int>(lead.unit)));
  // The range comes before the value, since a spin box clamps what it is given to its present
  // range, 0 to 99 by default. The unit's signal is connected after both, so that filling in the
  // choice does not run unit_changed.
  lead_->setRange(0, max_lead_count(lead.unit));
  lead_->setValue(lead.count);
  connect(unit_, &QComboBox::currentIndexChanged, this, [this] { unit_changed(); });
  auto* lead_label = new QLabel(QString::fromUtf8("知らせる時刻(&L):"), this);
  lead_label->setBuddy(lead_);
  lead_row->addWidget(lead_label);
  lead_row->addWidget(lead_);
  lead_row->addWidget(unit_);
  lead_row->addStretch();
  layout->addLayout(lead_row);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  add_help_key(*this, "通知");
}

void reminders_dialog::add_summit_row(QVBoxLayout& layout, const summit_reminder& choice) {
  auto* row = new QHBoxLayout;
  summit_ = new QLineEdit(text_of(choice.summit), this);
  summit_->setObjectName(QStringLiteral("SummitName"));
  summit_->setPlaceholderText(QString::fromUtf8("富士山、ふじさん、筑波山 など"));
  summit_found_ = new QLabel(this);
  summit_found_->setObjectName(QStringLiteral("SummitFound"));
  summit_found_->setTextFormat(Qt::PlainText);
  bodies_ = new QComboBox(this);
  bodies_->setObjectName(QStringLiteral("SummitBodies"));
  bodies_->addItem(QString::fromUtf8("太陽と月"), static_cast<int>(summit_bodies::both));
  bodies_->addItem(QString::fromUtf8("太陽（ダイヤモンド）"), static_cast<int>(summit_bodies::sun));
  bodies_->addItem(QString::fromUtf8("月（パール）"), static_cast<int>(summit_bodies::moon));
  bodies_->setCurrentIndex(bodies_->findData(static_cast<int>(choice.bodies)));
  auto* summit_label = new QLabel(QString::fromUtf8("山(&M):"), this);
  summit_label->setBuddy(summit_);
  row->addWidget(summit_label);
  row->addWidget(summit_, 1);
  row->addWidget(bodies_);
  layout.addLayout(row);
  layout.addWidget(summit_found_);
  // Must be set before summit_typed, which names this summit when the text matches nothing. Both
  // come before the connections, so the setup does not compute the alignment a second time.
  summit_kept_ = summit_query(reminder_summit(choice.summit));
  summit_typed();
  connect(summit_, &QLineEdit::textChanged, this, [this] { summit_typed(); });
  connect(summit_, &QLineEdit::editingFinished, this, [this] { summit_changed(false); });
  connect(bodies_, &QComboBox::currentIndexChanged, this, [this] { summit_changed(true); });
}

// Runs at each keystroke and so only looks up the name; the search for the next alignment waits
// for summit_changed.
void reminders_dialog::summit_typed() {
  const std::vector<places::summit> found = places::find_summits(summit_->text().toStdString(), 1);
  if (!found.empty()) {
    summit_found_->setText(text_of(places::summit_line(found.front())));
  } else {
    summit_found_->setText(
        text_of("見つかりません（" + reminder_summit(summit_kept_).name + " のままです）"));
  }
}

// editingFinished also comes when the field merely loses the focus, so an unchanged summit returns
// early. Text that matches nothing keeps the former summit, and a change of bodies is then
// computed for that one.
void reminders_dialog::summit_changed(bool bodies_changed) {
  const std::vector<places::summit> found = places::find_summits(summit_->text().toStdString(), 1);
  const std::string query = found.empty() ? summit_kept_ : summit_query(found.front());
  if (query == summit_kept_ && !bodies_changed) return;
  summit_kept_ = query;
  summit_next_->setText(
      text_of(next_event_line(reminder_event::summit, site_, now_, summit_choice())));
}

// Uses the summit last settled on, not the field's text, unlike choice().
summit_reminder reminders_dialog::summit_choice() const {
  return {summit_kept_, static_cast<summit_bodies>(bodies_->currentData().toInt())};
}

// setRange lowers a count above the new unit's maximum to that maximum and leaves a smaller one
// alone.
void reminders_dialog::unit_changed() {
  // The count stays as typed, within the new unit's week.
  lead_->setRange(0, max_lead_count(static_cast<lead_unit>(unit_->currentData().toInt())));
}

reminder_choice reminders_dialog::choice() const {
  reminder_choice choice;
  for (const auto& [event, box] : boxes_) {
    if (box->isChecked()) choice.events.push_back(event);
  }
  choice.lead_minutes =
      lead_minutes_of({lead_->value(), static_cast<lead_unit>(unit_->currentData().toInt())});
  // The summit last found: the field's text once typing ends.
  const std::vector<places::summit> found = places::find_summits(summit_->text().toStdString(), 1);
  // Looked up again because summit_kept_ changes only in summit_changed, and the field may hold
  // newer text when the choice is read.
  choice.summit = {found.empty() ? summit_kept_ : summit_query(found.front()),
                   static_cast<summit_bodies>(bodies_->currentData().toInt())};
  return choice;
}

// The returned function keeps the bare tray pointer, so the tray must outlive it.
reminder_display desktop_reminder_display(QSystemTrayIcon* tray) {
  if (tray != nullptr) {
    // 0 ms: the balloon stays until clicked; a desktop's own notification
    // service, where Qt hands it the message, takes 0 as "never expire".
    return [tray](const std::string& line) {
      tray->showMessage(text_of(line), QString(), QSystemTrayIcon::Information, 0);
    };
  }
  return [](const std::string& line) { send_desktop_notification(text_of(line), QString()); };
}

// Nothing is shown or timed until set_choice, follow_site or wake is called, because the
// constructor leaves the timer stopped.
reminder_notifier::reminder_notifier(TForm1& form, std::function<TDateTime()> clock,
                                     reminder_display display, QObject* parent)
    : QObject(parent), form_(form), clock_(std::move(clock)), display_(std::move(display)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { wake(); });
}

// The exact comparison works because wake copies these values from the form unchanged; any
// difference means that the site was set anew.
void reminder_notifier::follow_site() {
  if (form_.FLatitude == latitude_ && form_.FLongitude == longitude_ &&
      form_.FElevation == elevation_m_)
    return;
  ahead_.clear();  // the old site's moments are not shown
  wake();
}

// Emptying ahead_ before wake keeps a due reminder of the former choices from being shown under
// the new ones.
void reminder_notifier::set_choice(reminder_choice choice) {
  choice_ = std::move(choice);
  ahead_.clear();
  wake();
}

// May be called at any time, not just by the timer: it reads the clock and the form afresh and
// replaces both the list and the pending timeout.
void reminder_notifier::wake() {
  const TDateTime now = clock_();
  // A timer may fire a little early: a second's slack counts as due.
  const TDateTime due_by = now + 1.0 / 86400;
  for (const reminder& r : ahead_) {
    if (r.remind_at <= due_by && r.event_time > now) {
      display_(reminder_text(r, now, form_.BashoSelect.text()));
    }
  }
  // Remembered as the site ahead_ belongs to, which follow_site compares with the form.
  latitude_ = form_.FLatitude;
  longitude_ = form_.FLongitude;
  elevation_m_ = form_.FElevation;
  // The search starts from the bound used above, so reminders just shown lie at or before its
  // start. If the timer fires at 11:59:59.5 for a reminder at 12:00:00, due_by is 12:00:00.5.
  ahead_ = upcoming_reminders(choice_, std::max(now, due_by), latitude_, longitude_, horizon_days,
                              elevation_m_);
  timer_.stop();
  // With no events chosen the timer stays stopped, and the loop rests until a later call finds
  // some.
  if (choice_.events.empty()) return;
  // ahead_ is ordered soonest first, so its front sets the wait. The half-day cap applies even
  // when a reminder is further off, which keeps the milliseconds well within an int.
  const double wait_days =
      ahead_.empty() ? recheck_days : std::min(recheck_days, ahead_.front().remind_at - now);
  // A reminder 3 hours off is 0.125 days, or 10,800,000 ms; an empty list waits 43,200,000 ms. A
  // moment already past gives 0, and ceil rounds a part of a millisecond up, so rounding does not
  // wake it early.
  timer_.start(static_cast<int>(std::ceil(std::max(0.0, wait_days) * ms_per_day_d)));
}

}  // namespace tovalin::gui
