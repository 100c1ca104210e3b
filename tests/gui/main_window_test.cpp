// The Qt window over the model: the first refresh, user input reaching the
// handlers, model changes never re-firing them, errors.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <set>

#include "app/icon_file.h"
#include "gui/application.h"
#include "sites/ini_file.h"
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

// Icons are compared by what they draw at one size.
QImage drawn(const QIcon& icon, int size = 32) {
  // QIcon has no equality operator, but QImage compares by content, so two icons loaded separately
  // are equal when they draw the same pixels.
  return icon.pixmap(size).toImage();
}

// Decodes a file with the application's own icon reader to give the expected icon. ASSERT cannot
// be used in a function that returns a value, so a file that does not open is recorded as a
// failure and the function carries on with no bytes.
QIcon icon_file(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = file.readAll();
  return icon_from_ico_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// ---------------------------------------------------------------------------
// Refresh

using refresh_test = window_test;

TEST_F(refresh_test, FirstRefreshIsShownBeforeTheWindowIs) {
  open();
  // The window is still hidden here, so every value read below must have been set while it was
  // being built, not on show.
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(errors.empty());
  // The title carries the time of the fixture's clock. Other tests move now and look for the new
  // time here to prove that a refresh ran.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tovalin :2010-03-10 21:00:05"));
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("135.502"));
  EXPECT_EQ(child<QLabel>("IDO")->text(), QStringLiteral("34.694"));
  // Every label shows the model's text, and none is left at a placeholder.
  for (TControl* control : form->controls()) {
    if (auto* label = dynamic_cast<TLabel*>(control)) {
      const QString shown = child<QLabel>(label->name().c_str())->text();
      EXPECT_EQ(shown, qt(label->caption())) << label->name();
      EXPECT_NE(shown, QStringLiteral("22.123")) << label->name();
    }
  }
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QString::fromUtf8("大阪"));
  EXPECT_EQ(combo->itemText(1), QString::fromUtf8("東京"));
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("大阪"));
  // Comparing the whole list checks the count as well as the name: the first refresh loads one
  // icon, once.
  EXPECT_EQ(loaded_icons, std::vector<std::string>{"Tovalin_sun.ico"});
  EXPECT_EQ(drawn(window->windowIcon()), drawn(icon_file(work_file("Tovalin_sun.ico"))));
}

TEST_F(refresh_test, TimerTicksFollowTheClock) {
  open();
  auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 1000);
  EXPECT_TRUE(timer->isActive());

  const QString sidereal_before = child<QLabel>("C_Kouseiji_Time")->text();
  now = encode_date_time(2010, 3, 10, 21, 1, 5);
  // The tick is fired by hand, so the test need not wait a second for the real timer and the
  // refresh is finished when the call returns.
  form->Timer1.tick();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tovalin :2010-03-10 21:01:05"));
  EXPECT_NE(child<QLabel>("C_Kouseiji_Time")->text(), sidereal_before);
  // The check above shows that the label moved, this one that it moved to the model's text. Either
  // alone would miss a stale or a wrong label.
  EXPECT_EQ(child<QLabel>("C_Kouseiji_Time")->text(), qt(form->C_Kouseiji_Time.caption()));
  EXPECT_EQ(loaded_icons.size(), 1u);  // the same tab: no icon reload
}

TEST_F(refresh_test, WindowGoneLeavesTheModelUnhooked) {
  open();
  // Only the window is destroyed; the form lives on. The window is built on a reference to the
  // form, so the form has to be the one that lasts longer.
  window.reset();
  for (TControl* control : form->controls()) {
    // An empty hook means the control no longer calls into the window. One left set would be
    // called on the next change of that control.
    EXPECT_FALSE(control->changed) << control->name();
  }
  EXPECT_FALSE(form->changed);
  form->Timer1.tick();  // would reach destroyed widgets if still hooked
}

// ---------------------------------------------------------------------------
// Tabs

using tab_test = window_test;

enum class tab_input { mouse, keyboard };

// Joins the window fixture to a parameter naming the input device, so mouse and keyboard must lead
// to the same results.
class user_tab_change : public window_test, public ::testing::WithParamInterface<tab_input> {};

TEST_P(user_tab_change, RefreshesAtOnceAndLoadsTheMoonIconOnce) {
  open();
  auto* bar = child<QTabBar>("MainTab");
  ASSERT_NE(bar, nullptr);
  const QString sun_longitude = child<QLabel>("Koukei")->text();
  // The clock moves on one second before the input. No tick is fired, so 21:00:06 in the title can
  // come only from a refresh made by the tab change itself.
  now = encode_date_time(2010, 3, 10, 21, 0, 6);

  if (GetParam() == tab_input::mouse) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  } else {
    // The bar starts on tab 0, so one press of Right reaches tab 1, the same tab the mouse branch
    // clicks.
    QTest::keyClick(bar, Qt::Key_Right);
  }
  EXPECT_EQ(form->MainTab.tab_index(), 1);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tovalin :2010-03-10 21:00:06"));
  EXPECT_NE(child<QLabel>("Koukei")->text(), sun_longitude);
  EXPECT_EQ(child<QLabel>("Koukei")->text(), qt(form->Koukei.caption()));
  // The list is cumulative: the sun icon from opening, then the moon icon from this change. The
  // tick below must leave it at two entries because the tab stays the same.
  EXPECT_EQ(loaded_icons, (std::vector<std::string>{"Tovalin_sun.ico", "Tovalin_moon.ico"}));
  EXPECT_EQ(drawn(window->windowIcon()), drawn(icon_file(work_file("Tovalin_moon.ico"))));

  form->Timer1.tick();
  EXPECT_EQ(loaded_icons.size(), 2u);
  EXPECT_TRUE(errors.empty());
}

// The lambda supplies the end of each test's name, giving by/user_tab_change with /mouse or
// /keyboard in place of a bare index.
INSTANTIATE_TEST_SUITE_P(by, user_tab_change,
                         ::testing::Values(tab_input::mouse, tab_input::keyboard),
                         [](const auto& info) {
                           return info.param == tab_input::mouse ? "mouse" : "keyboard";
                         });

TEST_F(tab_test, ModelTabChangeFiresNoHandler) {
  open();
  auto* bar = child<QTabBar>("MainTab");
  const QString sun_longitude = child<QLabel>("Koukei")->text();
  // Moving a QTabBar's index from code emits the same signal as a click. The bar must follow the
  // model without that signal being taken for user input, so the sun's longitude stays and no moon
  // icon is loaded.
  form->MainTab.set_tab_index(1);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(child<QLabel>("Koukei")->text(), sun_longitude);
  EXPECT_EQ(loaded_icons.size(), 1u);
}

// ---------------------------------------------------------------------------
// Site selector

using selector_test = window_test;

TEST_F(selector_test, ChoosingASiteRunsTheHandler) {
  open();
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_NE(combo, nullptr);
  // On a closed combo box the Down key selects the next entry, here from Osaka at 0 to Tokyo at 1.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(form->BashoSelect.item_index(), 1);
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("東京"));
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("139.692"));
  EXPECT_EQ(child<QLabel>("IDO")->text(), QStringLiteral("35.690"));

  // A choice in the list arrives as activated(index), as from the popup.
  emit combo->activated(0);
  // Emitting the signal does not move the combo's own index, which was left at 1. Reaching 0 in
  // the model therefore shows that the handler takes the index from the signal.
  EXPECT_EQ(form->BashoSelect.item_index(), 0);
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("135.502"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(selector_test, TypedTextGoesBackToTheSiteName) {
  open();
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Down);  // Tokyo: the last valid site
  // The clock is moved after the site was chosen, so the later title time can come only from the
  // refresh caused by the typed letter.
  now = encode_date_time(2010, 3, 10, 21, 0, 6);

  // One letter is enough to make the text match no site, and the handler must then restore the
  // last site chosen. The key goes to the line edit, the widget that takes the typing.
  QTest::keyClicks(combo->lineEdit(), QStringLiteral("x"));
  // The handler ran: the selection came back, and so did the refresh.
  EXPECT_EQ(form->BashoSelect.item_index(), 1);
  EXPECT_EQ(form->BashoSelect.text(), "東京");
  EXPECT_EQ(combo->lineEdit()->text(), QString::fromUtf8("東京"));
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tovalin :2010-03-10 21:00:06"));
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("139.692"));
}

TEST_F(selector_test, ModelChangesFireNoHandler) {
  open();
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_NE(combo, nullptr);
  form->BashoSelect.set_item_index(1);
  EXPECT_EQ(combo->currentIndex(), 1);
  // A text that is not in the list is shown as it stands when the model sets it, whereas the same
  // kind of text typed by a user is put back.
  form->BashoSelect.set_text("どこか");
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("どこか"));
  // Replacing the items clears the selection to -1 in both model and widget, but the model keeps
  // its text, as the last line checks.
  form->BashoSelect.set_items({"札幌", "那覇", "福岡"});
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), -1);
  // No handler ran: the coordinates are still Osaka's, the selection unread.
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("135.502"));
  EXPECT_EQ(form->BashoSelect.item_index(), -1);
  EXPECT_EQ(form->BashoSelect.text(), "どこか");
}

// Another program replaces the sites file through the one writer (a new
// file renamed over it), three times: the list follows each time, on the
// same site while the file holds it, else on the site INDEX names.
TEST_F(selector_test, AnotherProgramsEditsReloadTheListAndKeepTheSite) {
  open();
  // Acts as the user choosing Tokyo at index 1, the site that must stay selected through the edits
  // that follow.
  form->BashoSelect.user_select(1);
  auto* selector = child<QComboBox>("BashoSelect");
  const auto edit_elsewhere = [](const std::function<void(ini_editor&)>& change) {
    // Writes the file without telling the form, so the window can learn of the change only by
    // watching the file.
    update_ini_file("Tovalin.ini", change);
  };
  const auto wait_for_count = [selector](int count) {
    // qWaitFor processes events while it waits, which the file notification needs, and gives up
    // after five seconds. Each edit changes the number of sites, 2 to 3 to 2 to 1, so the count
    // alone shows that the reload took place.
    return QTest::qWaitFor([selector, count] { return selector->count() == count; }, 5000);
  };

  edit_elsewhere([](ini_editor& e) { e.add_section("札幌", {{"IDO", "43.0621"}}, "大阪"); });
  ASSERT_TRUE(wait_for_count(3));
  // The new section moves Tokyo from index 1 to 2. The selection follows the site's name, since
  // keeping the old index would have landed on another site.
  EXPECT_EQ(selector->currentIndex(), 2);
  EXPECT_EQ(selector->currentText(), qt("東京"));

  // The rename ended the watch on the old file; the new one is watched.
  edit_elsewhere([](ini_editor& e) { e.remove_section("大阪"); });
  ASSERT_TRUE(wait_for_count(2));
  EXPECT_EQ(selector->currentIndex(), 1);
  EXPECT_EQ(selector->currentText(), qt("東京"));

  // Both changes go into one edit, so the reload finds Tokyo gone and INDEX already set to 0,
  // which names the one site left.
  edit_elsewhere([](ini_editor& e) {
    e.remove_section("東京");
    e.set_value("SYSTEM", "INDEX", "0");
  });
  ASSERT_TRUE(wait_for_count(1));
  EXPECT_EQ(selector->currentText(), qt("札幌"));
  // The fallback must load the coordinates as well as the name. Exact equality works because the
  // file's text and this literal parse to the same double.
  EXPECT_EQ(form->FLatitude, 43.0621);
  EXPECT_TRUE(errors.empty());
}

TEST_F(selector_test, ListRowsHaveTheDesignItemHeight) {
  open();
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_NE(combo, nullptr);
  QStyleOptionViewItem option;
  // The option takes its font metrics from the list view, so the delegate can be asked for a row's
  // height without opening the popup.
  option.initFrom(combo->view());
  EXPECT_EQ(combo->view()->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(),
            13);
}

// ---------------------------------------------------------------------------
// Errors

using error_test = window_test;

TEST_F(error_test, MissingSunIconIsOneErrorBeforeTheWindowExists) {
  ASSERT_TRUE(QFile::remove(work_file("Tovalin_sun.ico")));
  const error_display collect = [this](const std::string& e) { errors.push_back(e); };
  // The form is created by hand rather than through open(), so the error can be counted before any
  // window exists. Building the window with the same collector must then add no second report.
  form = create_main_form(services(), collect);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Tovalin_sun.ico"), std::string::npos) << errors[0];
  window = std::make_unique<main_window>(*form, collect);
  EXPECT_EQ(errors.size(), 1u);
  // No icon loaded: the design-time form icon.
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(drawn(window->windowIcon()), drawn(form_icon()));
}

TEST_F(error_test, MissingMoonIconIsReportedOncePerTabChange) {
  // The file is removed before opening, yet opening succeeds because only the sun icon is needed
  // then. The error appears when the tab changes.
  ASSERT_TRUE(QFile::remove(work_file("Tovalin_moon.ico")));
  open();
  auto* bar = child<QTabBar>("MainTab");
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Tovalin_moon.ico"), std::string::npos) << errors[0];
  // The refresh stopped at the icon; the next tick completes it, silently.
  form->Timer1.tick();
  // The count stays at one because the tick does not report the missing icon again. The window
  // keeps the sun icon it already had.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(child<QLabel>("Koukei")->text(), qt(form->Koukei.caption()));
  EXPECT_EQ(drawn(window->windowIcon()), drawn(icon_file(work_file("Tovalin_sun.ico"))));
}

TEST(error_box, IsCriticalWithOneOkButtonTitledTovalin) {
  // The message mixes Japanese text with characters that are special in markup. Plain text format
  // makes the box show them literally.
  const std::string message = "./Tovalin.ini に書き込めません <&>";
  // The box is only built and inspected, never run, so the test does not block waiting for a
  // click.
  const std::unique_ptr<QMessageBox> box = make_error_box(message);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Tovalin"));
  EXPECT_EQ(box->text(), qt(message));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace tovalin::gui::testing
