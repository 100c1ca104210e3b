// The almanac window's looks and memory: the bearings' form, the night
// mode, the palette's colours, Esc, and the settings kept between sessions
// (with the summit of the 山にかかる日・月 tab).

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

#include "app/almanac_settings.h"
#include "gui/almanac_table.h"
#include "gui/almanac_window.h"
#include "gui/page_painting.h"
#include "gui/qt_text.h"
#include "gui/settings_file.h"
#include "gui/sticky_menu.h"
#include "gui/year_chart_view.h"

namespace tovalin::gui {

namespace {

// $XDG_CONFIG_HOME/Tovalin/almanac.conf
settings_file almanac_settings_file() {
  return settings_file(QStringLiteral("almanac"));
}

}  // namespace

QMenu* almanac_window::build_display_menu(QWidget* parent) {
  auto* menu = new sticky_menu(parent);
  menu->setObjectName(QStringLiteral("AlmanacDisplayMenu"));
  auto* forms = new QActionGroup(menu);
  compact_bearing_ = menu->addAction(QStringLiteral("方位: 118.1° 東南東"));
  compact_bearing_->setObjectName(QStringLiteral("BearingCompact"));
  window_bearing_ = menu->addAction(QStringLiteral("方位: 東 → 28.0度 → 南 [118.0]"));
  window_bearing_->setObjectName(QStringLiteral("BearingWindow"));
  for (QAction* a : {compact_bearing_, window_bearing_}) {
    a->setCheckable(true);
    forms->addAction(a);
    connect(a, &QAction::toggled, this, [this, a](bool on) {
      if (!on) return;
      after([this, a] {
        view_.set_bearing(a == compact_bearing_ ? bearing_form::compact : bearing_form::window);
      });
    });
  }
  menu->addSeparator();
  night_action_ = menu->addAction(QStringLiteral("夜間モード（黒地に赤）(&N)"));
  night_action_->setObjectName(QStringLiteral("NightMode"));
  night_action_->setCheckable(true);
  night_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  night_action_->setShortcutContext(Qt::WindowShortcut);
  addAction(night_action_);  // the keys work with the menu closed
  connect(night_action_, &QAction::toggled, this, [this](bool on) { set_night(on); });
  return menu;
}

void almanac_window::set_night(bool night) {
  if (night_ != night) {
    night_ = night;
    setPalette(night ? night_palette() : QApplication::palette());
    chart_->set_night(night);
    apply_colours();
    store_settings();
  }
  const QSignalBlocker blocker(night_action_);
  night_action_->setChecked(night);
}

void almanac_window::apply_colours() {
  rows_->set_colours(table_colours_of(table_->palette(), night_));
}

bool almanac_window::eventFilter(QObject* watched, QEvent* event) {
  // The table's palette changed (a dark theme or a style sheet chosen, the
  // night mode): the rows follow.
  if (watched == table_ && event->type() == QEvent::PaletteChange) apply_colours();
  return QWidget::eventFilter(watched, event);
}

void almanac_window::keyPressEvent(QKeyEvent* event) {
  // Esc reaches the window only when no open list, completion or menu took
  // it: then it closes the window, as a dialog's.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void almanac_window::restore_settings() {
  settings_file file = almanac_settings_file();
  almanac_settings s;
  s.zone = file.value(QStringLiteral("zone")).toString().toStdString();
  s.events = file.value(QStringLiteral("events")).toString().toStdString();
  s.bearing = file.value(QStringLiteral("bearing")).toString().toStdString();
  // Until the user shows them, the calendar's columns stay off: beside the
  // six events, their bearings and the moon they do not fit 1024 pixels.
  s.calendar = file.contains(QStringLiteral("calendar"))
                   ? file.value(QStringLiteral("calendar")).toString().toStdString()
                   : std::string();
  apply_settings(view_, s);
  // The summit last chosen, by its name and prefectures (大山 names several).
  const std::string summit = file.value(QStringLiteral("summit")).toString().toStdString();
  const std::string prefectures =
      file.value(QStringLiteral("summit_prefectures")).toString().toStdString();
  for (const places::summit& found : summits_named(summit))
    if (found.name == summit && found.prefectures == prefectures) {
      view_.set_summit(found);
      break;
    }
  set_night(file.value(QStringLiteral("night"), false).toBool());
  set_calendar_monday_first(file.value(QStringLiteral("calendar_monday_first"), false).toBool());
}

void almanac_window::store_settings() const {
  const almanac_settings s = settings_of(view_, night_);
  settings_file file = almanac_settings_file();
  file.setValue(QStringLiteral("zone"), text_of(s.zone));
  file.setValue(QStringLiteral("events"), text_of(s.events));
  file.setValue(QStringLiteral("bearing"), text_of(s.bearing));
  file.setValue(QStringLiteral("night"), s.night);
  file.setValue(QStringLiteral("calendar"), text_of(s.calendar.value_or("")));
  file.setValue(QStringLiteral("calendar_monday_first"), monday_first_);
  file.setValue(QStringLiteral("summit"), text_of(view_.summit().name));
  file.setValue(QStringLiteral("summit_prefectures"), text_of(view_.summit().prefectures));
}

}  // namespace tovalin::gui
