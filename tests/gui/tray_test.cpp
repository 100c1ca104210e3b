// Around the window: what its values are called (screen readers, tooltips),
// the tray icon and its menu, reminders shown at their moment, and Qt's own
// texts in Japanese.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include "app/window_help.h"
#include "gui/reminders_dialog.h"
#include "gui/site_watch.h"
#include "gui/translations.h"
#include "gui/tray.h"
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

using values_test = window_test;
using tray_test = window_test;

TEST_F(values_test, EveryValueLabelIsNamedWithItsUnitAndTextUnchanged) {
  open();
  for (const label_help& help : window_label_help()) {
    auto* label = child<QLabel>(help.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->accessibleName(), QString::fromUtf8(help.name)) << help.label;
    EXPECT_EQ(label->accessibleDescription(), QString::fromUtf8(help.description));
    EXPECT_EQ(label->toolTip(), QString::fromUtf8(help.description));
  }
  EXPECT_EQ(child<QLabel>("Koukei")->accessibleName(), QString::fromUtf8("黄経 (度)"));
  // The caption still shows what the model says, nothing added.
  EXPECT_EQ(child<QLabel>("Koukei")->text().toStdString(), form->Koukei.caption());
}

TEST_F(values_test, PointingAtALabelShowsItsTooltipThroughTheFrameBelow) {
  open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* label = child<QLabel>("C_Gessou");
  // The label lets the mouse through: the widget under the pointer is below it.
  const QPoint global = label->mapToGlobal(QPoint(3, 3));
  QWidget* below = window->childAt(window->mapFromGlobal(global));
  ASSERT_NE(below, nullptr);
  ASSERT_NE(below, label);
  QHelpEvent event(QEvent::ToolTip, below->mapFromGlobal(global), global);
  QApplication::sendEvent(below, &event);
  EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8("14 が満月")))
      << QToolTip::text().toStdString();
  QToolTip::hideText();
}

TEST(TrayPicture, RepaintsOnlyWhenThePictureChanges) {
  // A minute of the moon's motion (about 0.008 degree) keeps the key; a
  // few hours' change it, and so does the side of the bright limb.
  EXPECT_EQ(tray_picture_key(100.0, 35), tray_picture_key(100.008, 35));
  EXPECT_NE(tray_picture_key(100.0, 35), tray_picture_key(103.0, 35));
  EXPECT_NE(tray_picture_key(90.0, 35), tray_picture_key(270.0, 35));
  EXPECT_NE(tray_picture_key(90.0, 35), tray_picture_key(90.0, -35));
  // Full: the disk's centre is lit; new: it is dark.
  const QImage full = tray_picture(180, 35, 32).toImage();
  const QImage fresh = tray_picture(0, 35, 32).toImage();
  EXPECT_GT(qGray(full.pixel(16, 16)), 200);
  EXPECT_LT(qGray(fresh.pixel(16, 16)), 120);
  EXPECT_EQ(qAlpha(full.pixel(0, 0)), 0);  // transparent corners
}

TEST(TrayPicture, NightIsDarkRedOnBlackWithItsOwnKey) {
  EXPECT_NE(tray_picture_key(100.0, 35, true), tray_picture_key(100.0, 35, false));
  const QImage full = tray_picture(180, 35, 32, true).toImage();
  const QImage fresh = tray_picture(0, 35, 32, true).toImage();
  const QImage day = tray_picture(180, 35, 32, false).toImage();
  const QRgb lit = full.pixel(16, 16);
  EXPECT_GT(qRed(lit), 100);  // red, dimmer than the day's white
  EXPECT_EQ(qGreen(lit), 0);
  EXPECT_EQ(qBlue(lit), 0);
  EXPECT_LT(qRed(fresh.pixel(16, 16)), 80);  // the dark part near-black
  EXPECT_EQ(qGreen(fresh.pixel(16, 16)), 0);
  EXPECT_NE(full.pixel(16, 16), day.pixel(16, 16));
  EXPECT_EQ(qAlpha(full.pixel(0, 0)), 0);
}

TEST_F(tray_test, MenuIsTheWindowsWithShowHideBeforeQuit) {
  open();
  window->show();
  tray_icon tray(*window, *form, [this] { return now; });
  QStringList texts;
  emit tray.menu().aboutToShow();
  for (const QAction* a : tray.menu().actions()) {
    if (!a->isSeparator()) texts << a->text();
  }
  EXPECT_EQ(texts, QStringList({QString::fromUtf8("暦…"), QString::fromUtf8("観測地点の編集…"),
                                QString::fromUtf8("表示をコピー"), QString::fromUtf8("通知…"),
                                QString::fromUtf8("Tovalin について"),
                                QString::fromUtf8("表示/隠す"), QString::fromUtf8("終了")}));
  QAction* toggle = tray.menu().findChild<QAction*>("ShowHide");
  toggle->trigger();
  EXPECT_FALSE(window->isVisible());
  toggle->trigger();
  EXPECT_TRUE(window->isVisible());
  // 2010-03-10 at Osaka: the moon is 24 days old, a waning crescent.
  EXPECT_TRUE(tray.icon().toolTip().startsWith(QString::fromUtf8("月齢 24.")))
      << tray.icon().toolTip().toStdString();
  EXPECT_TRUE(tray.icon().toolTip().endsWith(QString::fromUtf8("\n大阪")));
  EXPECT_FALSE(tray.icon().icon().isNull());
  QApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(tray_test, NotifierShowsAReminderAtItsMomentOnceAndNoneMissed) {
  open();
  // 満月 2025-01-14 07:27 JST: with 10 minutes' lead, due at 07:17.
  TDateTime clock = encode_date_time(2025, 1, 14, 7, 0);
  std::vector<std::string> shown;
  reminder_notifier notifier(
      *form, [&clock] { return clock; },
      [&shown](const std::string& line) { shown.push_back(line); });
  notifier.set_choice({{reminder_event::full_moon}, 10});
  ASSERT_FALSE(notifier.ahead().empty());
  EXPECT_TRUE(shown.empty());
  clock = encode_date_time(2025, 1, 14, 7, 17, 30);
  notifier.wake();
  EXPECT_EQ(shown, std::vector<std::string>{"満月 今日 07:27（10分後）— 大阪"});
  notifier.wake();
  EXPECT_EQ(shown.size(), 1u);
  // Asleep past a reminder's event (the full moon of 2025-02-12 08:53):
  // waking after it shows nothing.
  notifier.set_choice({{reminder_event::full_moon}, 60});
  clock = encode_date_time(2025, 2, 12, 9, 0);
  notifier.wake();
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(tray_test, TooltipAndRemindersFollowASiteChangeAtOnce) {
  open();
  window->show();
  tray_icon tray(*window, *form, [this] { return now; });
  reminder_notifier notifier(
      *form, [this] { return now; }, [](const std::string&) {});
  notifier.set_choice({{reminder_event::sunrise}, 0});
  site_watch watch(*form);
  watch.add_listener([&tray] { tray.refresh(); });
  watch.add_listener([&notifier] { notifier.follow_site(); });
  ASSERT_TRUE(tray.icon().toolTip().endsWith(QString::fromUtf8("\n大阪")));
  const TDateTime osaka_sunrise = notifier.ahead().front().event_time;
  form->BashoSelect.user_select(1);  // 東京, 4 degrees east: its sun rises 16 minutes sooner
  // The next turn of the event loop, not the tray's minute.
  QTRY_VERIFY(tray.icon().toolTip().endsWith(QString::fromUtf8("\n東京")));
  QTRY_VERIFY(notifier.ahead().front().event_time < osaka_sunrise - 10.0 / 1440);
  // The window's refresh each second changes nothing more.
  form->UpdateDisplay();
  EXPECT_TRUE(tray.icon().toolTip().endsWith(QString::fromUtf8("\n東京")));
  QApplication::setQuitOnLastWindowClosed(true);
}

TEST(RemindersDialog, ShowsEachEventsNextTimeAtTheSiteAndALeadInUnits) {
  // Tokyo, 2025-01-13 12:00: 満月 2025-01-14 07:27, 大寒 2025-01-20 05:00.
  const reminder_site tokyo{"東京", 35.6895, 139.6917};
  reminders_dialog dialog({{reminder_event::moonrise, reminder_event::solar_term}, 120}, tokyo,
                          encode_date_time(2025, 1, 13, 12, 0));
  EXPECT_TRUE(
      dialog.findChild<QLabel*>("ReminderSite")->text().contains(QString::fromUtf8("東京")));
  EXPECT_EQ(dialog.findChild<QLabel*>("next_full_moon")->text(), QString::fromUtf8("明日 07:27"));
  EXPECT_EQ(dialog.findChild<QLabel*>("next_solar_term")->text(),
            QString::fromUtf8("大寒 1/20 05:00"));
  EXPECT_TRUE(
      dialog.findChild<QLabel*>("next_moonrise")->text().startsWith(QString::fromUtf8("今日 ")));
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("moonrise")->isChecked());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("sunrise")->isChecked());
  auto* count = dialog.findChild<QSpinBox*>("LeadCount");
  auto* unit = dialog.findChild<QComboBox*>("LeadUnit");
  EXPECT_EQ(count->value(), 2);
  EXPECT_EQ(unit->currentText(), QString::fromUtf8("時間前"));
  dialog.findChild<QCheckBox*>("moonrise")->setChecked(false);
  dialog.findChild<QCheckBox*>("full_moon")->setChecked(true);
  unit->setCurrentIndex(2);  // 日前: a week at most
  count->setValue(9);
  reminder_choice c = dialog.choice();
  EXPECT_EQ(c.events,
            (std::vector<reminder_event>{reminder_event::full_moon, reminder_event::solar_term}));
  EXPECT_EQ(c.lead_minutes, 7 * 1440);
  unit->setCurrentIndex(0);  // 分前: the count stays
  count->setValue(1000);
  EXPECT_EQ(dialog.choice().lead_minutes, 1000);
}

TEST(QtTranslation, JapaneseStandardButtons) {
  QTranslator* translator = install_qt_translation(*QCoreApplication::instance(), "ja");
  ASSERT_NE(translator, nullptr) << "qtbase_ja.qm of qt6-translations-l10n";
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
  QCoreApplication::removeTranslator(translator);
  delete translator;
  EXPECT_EQ(install_qt_translation(*QCoreApplication::instance(), ""), nullptr);
}

}  // namespace
}  // namespace tovalin::gui::testing
