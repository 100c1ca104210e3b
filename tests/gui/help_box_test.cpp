// F1 in each window opens the users' guide at the part about that window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include "gui/almanac_window.h"
#include "gui/help_box.h"
#include "gui/reminders_dialog.h"

namespace tovalin::gui::testing {
namespace {

// What the guide F1 opened over `window` shows: its title and the line it
// went to, in view; empty strings when none opened.
struct guide_view {
  QString title;
  QString heading;
};

guide_view press_f1(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  guide_view seen;
  // The guide is modal: looked at once it has scrolled, then closed.
  QTimer::singleShot(0, [&seen] {
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (box == nullptr || box->objectName() != QStringLiteral("HelpBox")) return;
      auto* text = box->findChild<QTextBrowser*>("HelpText");
      seen.title = box->windowTitle();
      // The heading the guide went to, if it is in view.
      if (text->viewport()->rect().contains(text->cursorRect())) {
        seen.heading = text->textCursor().block().text();
      }
      box->close();
    });
  });
  QTest::keyClick(&window, Qt::Key_F1);
  return seen;
}

TEST(HelpKey, RemindersDialogOpensTheGuideAtReminders) {
  reminders_dialog dialog({}, {"東京", 35.6895, 139.6917}, encode_date_time(2025, 1, 13, 12, 0));
  const guide_view seen = press_f1(dialog);
  EXPECT_EQ(seen.title, QString::fromUtf8("Tovalin の使い方"));
  EXPECT_EQ(seen.heading, QString::fromUtf8("通知"));
}

TEST(HelpKey, AlmanacWindowOpensTheGuideAtTheAlmanac) {
  QSettings(QStringLiteral("Tovalin"), QStringLiteral("almanac")).clear();
  almanac_window window(almanac_browser({{{"大阪", 34.6937, 135.5023}, ""}}, 0, {},
                                        [] { return encode_date_time(2026, 3, 10, 21, 0); }),
                        [](const std::string&) {});
  const guide_view seen = press_f1(window);
  EXPECT_EQ(seen.heading, QString::fromUtf8("暦の窓 (Ctrl+K)"));
}

TEST(HelpKey, AnUnknownPartOpensTheGuideAtItsStart) {
  QWidget window;
  add_help_key(window, "no such heading");
  const guide_view seen = press_f1(window);
  EXPECT_EQ(seen.heading, QString::fromUtf8("Tovalin の使い方"));
}

}  // namespace
}  // namespace tovalin::gui::testing
