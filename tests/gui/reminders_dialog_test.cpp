// The reminders dialog's summit row and the summit's choice as the settings
// keep it, hostile values included.

#include "gui/reminders_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "gui/settings_file.h"

namespace tovalin::gui {
namespace {

// Drives the summit part of the reminders dialog through its widgets, then takes the summit choice
// through the settings file. In the first test a fixed site and time determine the alignment
// shown, and the steps build on one another: the last name that was found is what choice()
// returns. The second test leads one file through absent, saved and malformed states, with
// defaults expected for the first and the last.
TEST(RemindersDialogSummit, ShowsTheNextAlignmentAndKeepsTheLastSummitFound) {
  // サンシャイン60's deck, 251 m: the sun on 富士山 on 2027-11-15 at 16:22:53.
  const reminder_site deck{"サンシャイン60", 35.72911, 139.71947, 251};
  reminders_dialog dialog({{reminder_event::summit}, 60, {"富士山", summit_bodies::sun}}, deck,
                          encode_date_time(2027, 11, 14, 12, 0));
  EXPECT_EQ(dialog.findChild<QLabel*>("next_summit")->text(),
            QString::fromUtf8("ダイヤモンド 明日 16:22:53"));
  EXPECT_TRUE(dialog.findChild<QLabel*>("SummitFound")
                  ->text()
                  .startsWith(QString::fromUtf8("富士山<剣ヶ峯> 3776 m")));
  auto* name = dialog.findChild<QLineEdit*>("SummitName");
  name->setText(QString::fromUtf8("大山, 鳥取"));
  // setText() does not emit editingFinished, so the end of the user's typing is signalled by hand.
  emit name->editingFinished();
  EXPECT_TRUE(dialog.findChild<QLabel*>("SummitFound")
                  ->text()
                  .startsWith(QString::fromUtf8("大山<剣ヶ峰> 1729")));
  // No editingFinished follows this time, yet the row must already report the miss and name the
  // summit it keeps.
  name->setText(QString::fromUtf8("ありえない山の名前"));
  EXPECT_TRUE(dialog.findChild<QLabel*>("SummitFound")
                  ->text()
                  .contains(QString::fromUtf8("見つかりません（大山<剣ヶ峰> のままです）")));
  auto* bodies = dialog.findChild<QComboBox*>("SummitBodies");
  // The entry is found by its stored enum value, so the order of the rows does not matter.
  bodies->setCurrentIndex(bodies->findData(static_cast<int>(summit_bodies::moon)));
  const reminder_choice c = dialog.choice();
  EXPECT_EQ(c.summit.summit, "大山<剣ヶ峰>, 鳥取県; 1729");
  EXPECT_EQ(c.summit.bodies, summit_bodies::moon);
  EXPECT_EQ(c.events, std::vector<reminder_event>{reminder_event::summit});
}

TEST(RemindersDialogSummit, SettingsRoundTripAndHostileValuesGiveDefaults) {
  // The run's own Tovalin.conf (XDG_CONFIG_HOME is the run's, gui_test_main).
  const QString path = settings_file::path_of(QStringLiteral("Tovalin"));
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Removing the file gives the case with nothing saved, where the summit falls back to 富士山.
  QFile::remove(path);
  EXPECT_EQ(load_reminder_choice().summit.summit, "富士山");
  // The summit text holds a comma and a semicolon, both special in INI files, so reading it back
  // whole shows that they survive storage.
  save_reminder_choice(
      {{reminder_event::summit}, 30, {"駒ヶ岳, 新潟県; 2003", summit_bodies::sun}});
  const reminder_choice back = load_reminder_choice();
  EXPECT_EQ(back.events, std::vector<reminder_event>{reminder_event::summit});
  EXPECT_EQ(back.summit.summit, "駒ヶ岳, 新潟県; 2003");
  EXPECT_EQ(back.summit.bodies, summit_bodies::sun);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The summit is written as a @Variant form instead of plain text, and the bodies as a list where
  // a single value belongs. Each must fall back to its own default.
  file.write(
      "[reminders]\nevents=summit\nsummit=@Variant(\\0\\0\\0\\x7f)\n"
      "summit_bodies=1, 2, 3\n");
  file.close();
  const reminder_choice hostile = load_reminder_choice();
  EXPECT_EQ(hostile.summit.summit, "富士山");
  EXPECT_EQ(hostile.summit.bodies, summit_bodies::both);
  // Removed so that a later test in the same run does not read these values.
  QFile::remove(path);
}

}  // namespace
}  // namespace tovalin::gui
