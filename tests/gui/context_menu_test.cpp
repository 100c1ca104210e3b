// The window's context menu: its items, copying the figures, opening it from
// the keyboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "app/display_text.h"
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

using context_menu_test = window_test;

// Closes the popup that opens next and keeps its object name in `shown`.
void close_next_popup(QString& shown) {
  // The timer fires the next time events are processed, so it must be armed before the key or
  // click that opens the menu. `shown` is captured by reference and has to outlive that moment.
  // With no popup open it stays as it was, and the caller's name check fails.
  QTimer::singleShot(0, [&shown] {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr) {
      shown = popup->objectName();
      popup->close();
    }
  });
}

QStringList item_texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    // Separators carry no text to compare, so regrouping the items does not change the list.
    if (!action->isSeparator()) texts << action->text();
  }
  return texts;
}

TEST_F(context_menu_test, OffersItsItemsWithKeysAndEnablesOnlyWhatCanOpen) {
  open();
  auto menu = window->make_context_menu();
  EXPECT_EQ(item_texts(*menu),
            QStringList({QString::fromUtf8("暦…"), QString::fromUtf8("観測地点の編集…"),
                         QString::fromUtf8("表示をコピー"), QString::fromUtf8("通知…"),
                         QString::fromUtf8("Tovalin について"), QString::fromUtf8("終了")}));
  const auto key_of = [&menu](const char* name) {
    // The default string form of a key sequence is the portable one, so "Ctrl+K" compares equal in
    // every locale.
    return menu->findChild<QAction*>(name)->shortcut().toString();
  };
  EXPECT_EQ(key_of("OpenAlmanac"), QStringLiteral("Ctrl+K"));
  EXPECT_EQ(key_of("EditSites"), QStringLiteral("Ctrl+E"));
  EXPECT_EQ(key_of("CopyDisplay"), QStringLiteral("Ctrl+C"));
  EXPECT_EQ(key_of("Quit"), QStringLiteral("Ctrl+Q"));
  // No handlers have been set yet, so these two items have nothing to open.
  EXPECT_FALSE(menu->findChild<QAction*>("OpenAlmanac")->isEnabled());
  EXPECT_FALSE(menu->findChild<QAction*>("Reminders")->isEnabled());
  // Each handler adds its own decimal digit, so 111 means each ran exactly once. A second almanac
  // call would give 112, a missed reminders call 11.
  int opened = 0;
  window->set_actions(
      {[&opened] { ++opened; }, [&opened] { opened += 10; }, [&opened] { opened += 100; }});
  // Made afresh, since the first menu was built before the handlers were set.
  menu = window->make_context_menu();
  menu->findChild<QAction*>("OpenAlmanac")->trigger();
  menu->findChild<QAction*>("EditSites")->trigger();
  menu->findChild<QAction*>("Reminders")->trigger();
  EXPECT_EQ(opened, 111);
}

TEST_F(context_menu_test, MenuKeysWorkInTheWindowItself) {
  open();
  int almanacs = 0;
  int editors = 0;
  window->set_actions({[&almanacs] { ++almanacs; }, [&editors] { ++editors; }, {}});
  window->show();
  // Shortcuts are matched only in the active window, so the key presses below would do nothing
  // without this wait.
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* site = child<QComboBox>("BashoSelect");
  // From the site's field, whose line editing binds Ctrl+K and Ctrl+E too,
  // and from the tab strip.
  site->lineEdit()->setFocus();
  QTest::keyClick(site->lineEdit(), Qt::Key_K, Qt::ControlModifier);
  QTest::keyClick(site->lineEdit(), Qt::Key_E, Qt::ControlModifier);
  QTest::keyClick(child<QTabBar>("MainTab"), Qt::Key_K, Qt::ControlModifier);
  // One press came from the site's field and one from the tab strip.
  EXPECT_EQ(almanacs, 2);
  EXPECT_EQ(editors, 1);
  // The field's own line editing did not act on the keys: its text is whole.
  EXPECT_EQ(site->currentText(), QString::fromUtf8("大阪"));

  // Ctrl+C in the site's field: its selection when there is one, else the
  // window's figures.
  QApplication::clipboard()->clear();
  // A leftover selection would be copied in place of the figures.
  site->lineEdit()->deselect();
  QTest::keyClick(site->lineEdit(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(display_text(*form)));
  site->lineEdit()->selectAll();
  QTest::keyClick(site->lineEdit(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("大阪"));

  // Kept to the end, because it hides the window the other keys need.
  QTest::keyClick(site, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window->isVisible());  // closed as its close button closes it
}

TEST_F(context_menu_test, F1OpensTheUsersGuide) {
  open();
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QString shown;
  QString title;
  QString text;
  // The guide is modal, so it is read and closed from inside the key press below. Without the
  // close, that call would keep waiting. If no dialog is up, the cast gives null, the strings stay
  // empty and the checks fail.
  QTimer::singleShot(0, [&shown, &title, &text] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      shown = box->objectName();
      title = box->windowTitle();
      if (auto* browser = box->findChild<QTextBrowser*>("HelpText")) text = browser->toPlainText();
      box->close();
    }
  });
  QTest::keyClick(child<QTabBar>("MainTab"), Qt::Key_F1);
  EXPECT_EQ(shown, QStringLiteral("HelpBox"));
  // docs/tsukaikata.md, rendered: its title, its headings without their
  // marks, and what the figures and the keys mean.
  EXPECT_EQ(title, QString::fromUtf8("Tovalin の使い方"));
  EXPECT_FALSE(text.contains(QLatin1Char('#'))) << text.toStdString();
  for (const char* part : {"月相は 0〜28", "Ctrl+K", "Ctrl+E", "Ctrl+C", "Ctrl+Q", "F1",
                           "Tovalin.ini", "暦の窓", "通知"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  }
}

TEST_F(context_menu_test, CopyPutsTheShownFiguresOnTheClipboard) {
  open();
  // The temporary menu lives until the end of this statement, long enough for the action to run.
  window->make_context_menu()->findChild<QAction*>("CopyDisplay")->trigger();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied, QString::fromStdString(display_text(*form)));
  // A fixed beginning as well, since the comparison above would also pass if both sides were
  // empty.
  EXPECT_TRUE(copied.startsWith(QStringLiteral("Tovalin :2010-03-10 21:00:05\n")));
}

TEST_F(context_menu_test, MenuKeyAndShiftF10OpenItFromTheFocusedControl) {
  open();
  window->show();
  auto* tabs = child<QTabBar>("MainTab");
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    // A new string and a new timer each round: the timer fires only once, and a name left from the
    // first key would hide a failure of the second.
    QString shown;
    close_next_popup(shown);
    QTest::keyClick(tabs, key, modifiers);
    EXPECT_EQ(shown, QStringLiteral("ContextMenu")) << key;
  }
  EXPECT_EQ(form->MainTab.tab_index(), 0);  // the keys went to the menu, not the tabs
}

TEST_F(context_menu_test, RightClickOnALabelOpensIt) {
  open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QString shown;
  close_next_popup(shown);
  // The moonset bearing label, inside the 出没 frame.
  const QPoint on_label = child<QWidget>("HOUI_STR_IRI_MOON")->mapTo(window.get(), QPoint(5, 5));
  // Sent to the native window rather than to the label, so Qt itself finds the widget under the
  // pointer, as with a real mouse. The window handle exists only once the window has been shown.
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, on_label);
  EXPECT_EQ(shown, QStringLiteral("ContextMenu"));
}

}  // namespace
}  // namespace tovalin::gui::testing
