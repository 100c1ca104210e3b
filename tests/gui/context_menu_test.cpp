// The window's context menu: its items, copying the figures, opening it from
// the keyboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "app/display_text.h"
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

using context_menu_test = window_test;

// Closes the popup that opens next and keeps its object name in `shown`.
void close_next_popup(QString& shown) {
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
    if (!action->isSeparator()) texts << action->text();
  }
  return texts;
}

TEST_F(context_menu_test, OffersTheFourItemsAndEnablesOnlyWhatCanOpen) {
  open();
  auto menu = window->make_context_menu();
  EXPECT_EQ(
      item_texts(*menu),
      QStringList({QString::fromUtf8("暦…"), QString::fromUtf8("観測地点の編集…"),
                   QString::fromUtf8("表示をコピー"), QString::fromUtf8("Tovalin について")}));
  EXPECT_FALSE(menu->findChild<QAction*>("OpenAlmanac")->isEnabled());
  int opened = 0;
  window->set_actions({[&opened] { ++opened; }, [&opened] { opened += 10; }});
  menu = window->make_context_menu();
  menu->findChild<QAction*>("OpenAlmanac")->trigger();
  menu->findChild<QAction*>("EditSites")->trigger();
  EXPECT_EQ(opened, 11);
}

TEST_F(context_menu_test, CopyPutsTheShownFiguresOnTheClipboard) {
  open();
  window->make_context_menu()->findChild<QAction*>("CopyDisplay")->trigger();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_EQ(copied, QString::fromStdString(display_text(*form)));
  EXPECT_TRUE(copied.startsWith(QStringLiteral("Tovalin :2010-03-10 21:00:05\n")));
}

TEST_F(context_menu_test, MenuKeyAndShiftF10OpenItFromTheFocusedControl) {
  open();
  window->show();
  auto* tabs = child<QTabBar>("MainTab");
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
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
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, on_label);
  EXPECT_EQ(shown, QStringLiteral("ContextMenu"));
}

}  // namespace
}  // namespace tovalin::gui::testing
