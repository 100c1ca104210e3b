// The Qt window's layout and looks: every control at its design bounds in
// its parent, the design's fonts, alignment and colours, the focus order, and
// the same at a larger text scale.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <set>

#include "gui/application.h"
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

// Compares the built Qt widgets with the model form they mirror: parents, bounds, fonts, colours,
// stacking and focus. The fixture tests call open() before anything else, because the window and
// the form they read are used only after it. Expected bounds come from the form's controls, and
// the matching widgets are found by control name. The last two tests turn to scale: first the
// factor worked out from a DPI value, then a window opened at 1.5 and held against literal pixel
// figures.
QRect rect_of(const TRect& r) {
  return {r.left, r.top, r.width, r.height};
}

// ---------------------------------------------------------------------------
// Layout

using layout_test = window_test;

TEST_F(layout_test, EveryControlStandsAtItsDesignBoundsInItsParent) {
  open();
  EXPECT_EQ(window->size(), QSize(TForm1::client_width, TForm1::client_height));
  // The loop runs over the model's own list, so a control added to the form is checked without
  // touching this test. An ASSERT inside ends the whole test, leaving later controls unchecked,
  // while an EXPECT lets the loop go on.
  for (TControl* control : form->controls()) {
    SCOPED_TRACE(control->name());
    // Where the control's children go: a group box, or the tab control's area.
    const auto container_of = [&](const TControl* c) -> QWidget* {
      // A control without a parent belongs directly to the window. Otherwise a group box of that
      // name is tried first, then a widget named with "_area" added, so "MainTab" resolves to
      // "MainTab_area". When neither exists the result is null and the parent comparison fails.
      if (c == nullptr) return window.get();
      QWidget* box = window->findChild<QGroupBox*>(qt(c->name()));
      return box != nullptr ? box : window->findChild<QWidget*>(qt(c->name() + "_area"));
    };
    if (auto* label = dynamic_cast<TLabel*>(control)) {
      auto* widget = child<QLabel>(label->name().c_str());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->parentWidget(), container_of(label->parent()));
      // For an auto-sized label only the design position binds. Its size comes from the text and
      // font, so it is held against the widget's own size hint.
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
      // One tab control becomes two widgets: the area carries the design bounds, and the bar sits
      // at the area's origin under the control's plain name.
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
      // A control kind with no branch above is reported here by its traced name, so a new kind
      // needs its own branch before this test passes.
      ADD_FAILURE() << "a control of a kind the window does not build";
    }
  }
}

// The look expected of one label, found by its object name. Only the horizontal part of the
// alignment is recorded.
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
    // font() returns the family that was asked for, while QFontInfo returns the one Qt matched on
    // this machine. Checking both covers the request and its substitute, so the test needs
    // IPAMincho installed.
    EXPECT_EQ(label->font().family(), QString::fromUtf8("ＭＳ 明朝"));
    EXPECT_EQ(label->font().pixelSize(), 12);
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("IPAMincho"));
    // The mask drops the vertical flags, which would otherwise make the comparison with a purely
    // horizontal value fail.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, look.horizontal);
    EXPECT_EQ(label->autoFillBackground(), look.aqua);
    // The window colour counts only when the label fills its own background, so it is not compared
    // for the transparent ones.
    if (look.aqua) {
      EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 255, 255));
    }
  }
  // Exactly the five bearing labels are aqua.
  int aqua = 0;
  // The sample holds three aqua labels. Counting over every label in the window also catches one
  // outside the sample that gained or lost its colour.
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
  // The strip and the selector go in unchecked; their null check comes in the loop below, together
  // with that of the frames appended here.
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
  // The bar starts at the top of the area it shares with these labels, so its height can be
  // compared directly with their vertical positions.
  EXPECT_GE(bar->height(), first_row.top + first_row.height);
  EXPECT_LE(bar->height(), second_row.top);
  // Labels stand over the strip and the pane whichever tab is shown.
  const QObjectList& siblings = bar->parentWidget()->children();
  for (const char* name : {"Label3", "C_Getsurei", "Koukei", "Koudo"}) {
    // Qt draws later siblings over earlier ones, so a higher index means the label lies on top of
    // the bar. A label that is missing or has another parent gives index -1 and fails too.
    EXPECT_GT(siblings.indexOf(child<QLabel>(name)), siblings.indexOf(bar)) << name;
  }
  for (int tab : {1, 0}) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    for (const char* name : {"C_Getsurei", "Koukei"}) {
      // open() leaves the window hidden, where isVisible() would be false for every child.
      // isVisibleTo() asks whether the label would show once the window does.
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
    // The climb starts at the parent, so the bar and the selector do not count as inner
    // themselves, while anything nested in them at any depth does.
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
      inner = inner || up == bar || up == combo;
    }
    if (widget->focusPolicy() != Qt::NoFocus && !inner) focusable.insert(widget);
  }
  EXPECT_EQ(focusable, (std::set<QWidget*>{bar, combo}));

  window->show();
  window->activateWindow();
  // hasFocus() holds only in an active window, so the key checks must wait for activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(bar->hasFocus());  // first in tab order
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(combo->hasFocus());
  // With two stops the order wraps: Tab from the selector returns to the bar, and Backtab from the
  // bar goes round to the selector.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(bar->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_TRUE(combo->hasFocus());
}

// ---------------------------------------------------------------------------
// Scale

TEST(text_scale, FollowsTheLogicalDpiInWholeTextPixels) {
  // The factors fit a text height of 13 pixels at 96 dpi, rounded to a whole pixel. At 120 dpi, 13
  // * 120 / 96 is 16.25, giving 16/13; at 144 it is 19.5, giving 20/13; at 72 it is 9.75, giving
  // 10/13. Zero, 1000 and NaN give 1.0.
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
  // These figures are literals, not computed from the form, so a changed design bound must be
  // carried over here by hand.
  EXPECT_EQ(window->size(), QSize(501, 444));
  EXPECT_EQ(child<QLabel>("Koukei")->geometry(), QRect(63, 39, 78, 18));
  EXPECT_EQ(child<QGroupBox>("GroupBox1")->geometry(), QRect(333, 333, 164, 110));
  EXPECT_EQ(child<QLabel>("Koukei")->font().pixelSize(), 18);
  // Font sizes round to whole pixels: 12 * 1.5 is exactly 18, while 11 * 1.5 is 16.5 and becomes
  // 17.
  EXPECT_EQ(child<QComboBox>("BashoSelect")->font().pixelSize(), 17);
  auto* combo = child<QComboBox>("BashoSelect");
  QStyleOptionViewItem option;
  option.initFrom(combo->view());
  // The 13-pixel row of the unscaled list becomes 19.5 at this scale, rounded up to 20.
  EXPECT_EQ(combo->view()->itemDelegate()->sizeHint(option, combo->model()->index(0, 0)).height(),
            20);
}

}  // namespace
}  // namespace tovalin::gui::testing
