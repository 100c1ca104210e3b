// The Qt window over the model: layout and looks, the first refresh, user
// input reaching the handlers, model changes never re-firing them, errors.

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
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

QRect rect_of(const TRect& r) {
  return {r.left, r.top, r.width, r.height};
}

QString qt(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// Icons are compared by what they draw at one size.
QImage drawn(const QIcon& icon, int size = 32) {
  return icon.pixmap(size).toImage();
}

QIcon icon_file(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray bytes = file.readAll();
  return icon_from_ico_bytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

// ---------------------------------------------------------------------------
// Layout

using layout_test = window_test;

TEST_F(layout_test, EveryControlStandsAtItsDesignBoundsInItsParent) {
  open();
  EXPECT_EQ(window->size(), QSize(TForm1::client_width, TForm1::client_height));
  for (TControl* control : form->controls()) {
    SCOPED_TRACE(control->name());
    // Where the control's children go: a group box, or the tab control's area.
    const auto container_of = [&](const TControl* c) -> QWidget* {
      if (c == nullptr) return window.get();
      QWidget* box = window->findChild<QGroupBox*>(qt(c->name()));
      return box != nullptr ? box : window->findChild<QWidget*>(qt(c->name() + "_area"));
    };
    if (auto* label = dynamic_cast<TLabel*>(control)) {
      auto* widget = child<QLabel>(label->name().c_str());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->parentWidget(), container_of(label->parent()));
      if (label->label_style().auto_size) {
        EXPECT_EQ(widget->pos(), QPoint(label->bounds().left, label->bounds().top));
        EXPECT_EQ(widget->size(), widget->sizeHint());
      } else {
        EXPECT_EQ(widget->geometry(), rect_of(label->bounds()));
      }
    } else if (dynamic_cast<TGroupBox*>(control) != nullptr) {
      auto* widget = child<QGroupBox>(control->name().c_str());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->parentWidget(), window.get());
      EXPECT_EQ(widget->geometry(), rect_of(control->bounds()));
    } else if (dynamic_cast<TTabControl*>(control) != nullptr) {
      QWidget* area = container_of(control);
      ASSERT_NE(area, nullptr);
      EXPECT_EQ(area->parentWidget(), window.get());
      EXPECT_EQ(area->geometry(), rect_of(control->bounds()));
      auto* bar = child<QTabBar>(control->name().c_str());
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(bar->parentWidget(), area);
      EXPECT_EQ(bar->pos(), QPoint(0, 0));
    } else if (dynamic_cast<TComboBox*>(control) != nullptr) {
      auto* widget = child<QComboBox>(control->name().c_str());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->parentWidget(), container_of(control->parent()));
      EXPECT_EQ(widget->geometry(), rect_of(control->bounds()));
    } else {
      ADD_FAILURE() << "a control of a kind the window does not build";
    }
  }
}

struct label_look {
  const char* name;
  Qt::Alignment horizontal;
  bool aqua;  // clAqua background; otherwise the parent shows through
};

// A sample from every frame: the tab area (first row included), the rise and
// set frame, the new-moon frame, the equinox frame and the site frame.
const label_look sampled_labels[] = {
    {"C_Getsurei", Qt::AlignRight, false},      {"Label3", Qt::AlignLeft, false},
    {"Koukei", Qt::AlignRight, false},          {"Houi_Str", Qt::AlignLeft, true},
    {"JIKOKU_AKE", Qt::AlignRight, false},      {"HOUI_STR_DE", Qt::AlignLeft, true},
    {"HOUI_STR_IRI_MOON", Qt::AlignLeft, true}, {"Label29", Qt::AlignLeft, false},
    {"C_NewMoon_Next", Qt::AlignLeft, false},   {"C_Kouseiji_Time", Qt::AlignRight, false},
    {"Label19", Qt::AlignLeft, false},          {"KEIDO", Qt::AlignRight, false},
    {"Label6", Qt::AlignLeft, false},
};

TEST_F(layout_test, LabelsHaveTheDesignFontAlignmentAndColour) {
  open();
  for (const label_look& look : sampled_labels) {
    SCOPED_TRACE(look.name);
    auto* label = child<QLabel>(look.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font().family(), QString::fromUtf8("ＭＳ 明朝"));
    EXPECT_EQ(label->font().pixelSize(), 12);
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("IPAMincho"));
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, look.horizontal);
    EXPECT_EQ(label->autoFillBackground(), look.aqua);
    if (look.aqua) {
      EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 255, 255));
    }
  }
  // Exactly the five bearing labels are aqua.
  int aqua = 0;
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->autoFillBackground() && label->palette().color(QPalette::Window) == Qt::cyan) ++aqua;
  }
  EXPECT_EQ(aqua, 5);
}

TEST_F(layout_test, TabStripFramesAndSelectorUseTheFormFont) {
  open();
  const std::pair<const char*, const char*> frames[] = {{"GroupBox4", " NewMoon "},
                                                        {"GroupBox2", "出没"},
                                                        {"GroupBox7", "春分点"},
                                                        {"GroupBox1", ""}};
  std::vector<QWidget*> widgets{child<QTabBar>("MainTab"), child<QComboBox>("BashoSelect")};
  for (const auto& [name, title] : frames) {
    auto* box = child<QGroupBox>(name);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QString::fromUtf8(title)) << name;
    widgets.push_back(box);
  }
  for (QWidget* widget : widgets) {
    ASSERT_NE(widget, nullptr);
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_EQ(widget->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(widget->font().pixelSize(), 11);
    EXPECT_EQ(QFontInfo(widget->font()).family(), QStringLiteral("DejaVu Sans"));
  }
  auto* bar = child<QTabBar>("MainTab");
  ASSERT_EQ(bar->count(), 2);
  EXPECT_EQ(bar->tabText(0), QStringLiteral("Sun"));
  EXPECT_EQ(bar->tabText(1), QStringLiteral("Moon"));
}

TEST_F(layout_test, FirstLabelRowStandsBesideTheTabsOverTheStrip) {
  open();
  auto* bar = child<QTabBar>("MainTab");
  ASSERT_NE(bar, nullptr);
  const TRect first_row = form->Label3.bounds();  // leftmost label of the top row
  const TRect second_row = form->Koukei.bounds();
  // The strip ends before the first row and is about as tall as it, leaving
  // the second row below the tabs.
  EXPECT_LE(bar->geometry().right(), first_row.left);
  EXPECT_GE(bar->height(), first_row.top + first_row.height);
  EXPECT_LE(bar->height(), second_row.top);
  // Labels stand over the strip and the pane whichever tab is shown.
  const QObjectList& siblings = bar->parentWidget()->children();
  for (const char* name : {"Label3", "C_Getsurei", "Koukei", "Koudo"}) {
    EXPECT_GT(siblings.indexOf(child<QLabel>(name)), siblings.indexOf(bar)) << name;
  }
  for (int tab : {1, 0}) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    for (const char* name : {"C_Getsurei", "Koukei"}) {
      EXPECT_TRUE(child<QLabel>(name)->isVisibleTo(window.get())) << name << " tab " << tab;
    }
  }
}

TEST_F(layout_test, OnlyTheTabStripAndTheSelectorTakeFocusInDesignOrder) {
  open();
  auto* bar = child<QTabBar>("MainTab");
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_TRUE(bar != nullptr && combo != nullptr);
  std::set<QWidget*> focusable;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    // Widgets inside the two controls (line edit, list popup, hidden scroll
    // buttons) are theirs to manage.
    bool inner = false;
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
      inner = inner || up == bar || up == combo;
    }
    if (widget->focusPolicy() != Qt::NoFocus && !inner) focusable.insert(widget);
  }
  EXPECT_EQ(focusable, (std::set<QWidget*>{bar, combo}));

  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(bar->hasFocus());  // first in tab order
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(combo->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(bar->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_TRUE(combo->hasFocus());
}

// ---------------------------------------------------------------------------
// Refresh

using refresh_test = window_test;

TEST_F(refresh_test, FirstRefreshIsShownBeforeTheWindowIs) {
  open();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(errors.empty());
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
  form->Timer1.tick();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tovalin :2010-03-10 21:01:05"));
  EXPECT_NE(child<QLabel>("C_Kouseiji_Time")->text(), sidereal_before);
  EXPECT_EQ(child<QLabel>("C_Kouseiji_Time")->text(), qt(form->C_Kouseiji_Time.caption()));
  EXPECT_EQ(loaded_icons.size(), 1u);  // the same tab: no icon reload
}

TEST_F(refresh_test, WindowGoneLeavesTheModelUnhooked) {
  open();
  window.reset();
  for (TControl* control : form->controls()) {
    EXPECT_FALSE(control->changed) << control->name();
  }
  EXPECT_FALSE(form->changed);
  form->Timer1.tick();  // would reach destroyed widgets if still hooked
}

// ---------------------------------------------------------------------------
// Tabs

using tab_test = window_test;

enum class tab_input { mouse, keyboard };

class user_tab_change : public window_test, public ::testing::WithParamInterface<tab_input> {};

TEST_P(user_tab_change, RefreshesAtOnceAndLoadsTheMoonIconOnce) {
  open();
  auto* bar = child<QTabBar>("MainTab");
  ASSERT_NE(bar, nullptr);
  const QString sun_longitude = child<QLabel>("Koukei")->text();
  now = encode_date_time(2010, 3, 10, 21, 0, 6);

  if (GetParam() == tab_input::mouse) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  } else {
    QTest::keyClick(bar, Qt::Key_Right);
  }
  EXPECT_EQ(form->MainTab.tab_index(), 1);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tovalin :2010-03-10 21:00:06"));
  EXPECT_NE(child<QLabel>("Koukei")->text(), sun_longitude);
  EXPECT_EQ(child<QLabel>("Koukei")->text(), qt(form->Koukei.caption()));
  EXPECT_EQ(loaded_icons, (std::vector<std::string>{"Tovalin_sun.ico", "Tovalin_moon.ico"}));
  EXPECT_EQ(drawn(window->windowIcon()), drawn(icon_file(work_file("Tovalin_moon.ico"))));

  form->Timer1.tick();
  EXPECT_EQ(loaded_icons.size(), 2u);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(by, user_tab_change,
                         ::testing::Values(tab_input::mouse, tab_input::keyboard),
                         [](const auto& info) {
                           return info.param == tab_input::mouse ? "mouse" : "keyboard";
                         });

TEST_F(tab_test, ModelTabChangeFiresNoHandler) {
  open();
  auto* bar = child<QTabBar>("MainTab");
  const QString sun_longitude = child<QLabel>("Koukei")->text();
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
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(form->BashoSelect.item_index(), 1);
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("東京"));
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("139.692"));
  EXPECT_EQ(child<QLabel>("IDO")->text(), QStringLiteral("35.690"));

  // A choice in the list arrives as activated(index), as from the popup.
  emit combo->activated(0);
  EXPECT_EQ(form->BashoSelect.item_index(), 0);
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("135.502"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(selector_test, TypedTextGoesBackToTheSiteName) {
  open();
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Down);  // Tokyo: the last valid site
  now = encode_date_time(2010, 3, 10, 21, 0, 6);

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
  form->BashoSelect.set_text("どこか");
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("どこか"));
  form->BashoSelect.set_items({"札幌", "那覇", "福岡"});
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentIndex(), -1);
  // No handler ran: the coordinates are still Osaka's, the selection unread.
  EXPECT_EQ(child<QLabel>("KEIDO")->text(), QStringLiteral("135.502"));
  EXPECT_EQ(form->BashoSelect.item_index(), -1);
  EXPECT_EQ(form->BashoSelect.text(), "どこか");
}

TEST_F(selector_test, ListRowsHaveTheDesignItemHeight) {
  open();
  auto* combo = child<QComboBox>("BashoSelect");
  ASSERT_NE(combo, nullptr);
  QStyleOptionViewItem option;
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
  ASSERT_TRUE(QFile::remove(work_file("Tovalin_moon.ico")));
  open();
  auto* bar = child<QTabBar>("MainTab");
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Tovalin_moon.ico"), std::string::npos) << errors[0];
  // The refresh stopped at the icon; the next tick completes it, silently.
  form->Timer1.tick();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(child<QLabel>("Koukei")->text(), qt(form->Koukei.caption()));
  EXPECT_EQ(drawn(window->windowIcon()), drawn(icon_file(work_file("Tovalin_sun.ico"))));
}

TEST(error_box, IsCriticalWithOneOkButtonTitledTovalin) {
  const std::string message = "./Tovalin.ini に書き込めません <&>";
  const std::unique_ptr<QMessageBox> box = make_error_box(message);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Tovalin"));
  EXPECT_EQ(box->text(), qt(message));
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

// ---------------------------------------------------------------------------
// Scale

TEST(text_scale, FollowsTheLogicalDpiInWholeTextPixels) {
  const std::pair<double, double> cases[] = {
      {96, 1.0},       {120, 16.0 / 13}, {144, 20.0 / 13}, {192, 2.0},
      {72, 10.0 / 13}, {0, 1.0},         {1000, 1.0},      {std::nan(""), 1.0},
  };
  for (const auto& [dpi, scale] : cases) {
    EXPECT_DOUBLE_EQ(text_scale_for_dpi(dpi), scale) << dpi;
  }
  EXPECT_DOUBLE_EQ(text_scale(QApplication::primaryScreen()), 1.0);  // QT_FONT_DPI=96
}

using scale_test = window_test;

TEST_F(scale_test, ScaledWindowScalesEveryLengthAndFont) {
  open(1.5);
  EXPECT_EQ(window->size(), QSize(501, 444));
  EXPECT_EQ(child<QLabel>("Koukei")->geometry(), QRect(63, 39, 78, 18));
  EXPECT_EQ(child<QGroupBox>("GroupBox1")->geometry(), QRect(333, 333, 164, 110));
  EXPECT_EQ(child<QLabel>("Koukei")->font().pixelSize(), 18);
  EXPECT_EQ(child<QComboBox>("BashoSelect")->font().pixelSize(), 17);
  auto* combo = child<QComboBox>("BashoSelect");
  QStyleOptionViewItem option;
  option.initFrom(combo->view());
  EXPECT_EQ(combo->view()->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(),
            20);
}

}  // namespace
}  // namespace tovalin::gui::testing
