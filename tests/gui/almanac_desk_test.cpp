// The almanac window on ordinary desks: a 1024×768 screen, the frozen date
// columns, Esc over an open list, the events menu kept open, readable
// colours in light, dark and night palettes, remembered choices, its
// figures' face and the printed pages' type.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "gui/almanac_pages.h"
#include "gui/almanac_table.h"
#include "gui/almanac_window.h"
#include "gui/page_painting.h"
#include "support/named_child.h"

namespace tovalin::gui::testing {
namespace {

// Builds the almanac window on two sites and a fixed clock and checks what its user meets: column
// widths, frozen columns, Esc, menus, colours, remembered choices and the printed page. The window
// takes its remembered choices from the QSettings store when it is built, so the fixture empties
// the store first, and a test that wants other choices writes them and builds the window again.
// Widgets are found by object name; cell texts and colours are read through the table model's
// roles, so they are the full values and not what fits on the screen.
const almanac::site desk_osaka{"大阪", 34.6937, 135.5023};
const almanac::site desk_tokyo{"東京", 35.6895, 139.6917};

class almanac_desk_test : public ::testing::Test {
 protected:
  // The store has to be empty before the window is built, or choices left from an earlier run
  // would change its columns, zone and palette.
  void SetUp() override {
    QSettings(QStringLiteral("Tovalin"), QStringLiteral("almanac")).clear();
    window = make_window();
  }
  void TearDown() override {
    QSettings(QStringLiteral("Tovalin"), QStringLiteral("almanac")).clear();
  }

  // Both lambdas hold this: the clock reads the fixture's now at each call, and errors are
  // gathered for the test to check. The index 0 opens the window on the first site, 大阪.
  std::unique_ptr<almanac_window> make_window() {
    return std::make_unique<almanac_window>(
        almanac_browser({{desk_osaka, ""}, {desk_tokyo, ""}}, 0, {}, [this] { return now; }),
        [this](const std::string& e) { errors.push_back(e); });
  }
  template <class W>
  W* child(const char* name) const {
    // Searches the window held at this moment. After the window is replaced, pointers obtained
    // earlier dangle and the widgets have to be looked up again.
    return tovalin::testing::named_child<W>(window.get(), name);
  }
  month_table_view* table() const { return child<month_table_view>("AlmanacTable"); }
  void show() {
    window->show();
    // Popups, focus and viewport positions need a window that is really on the screen, so the
    // helper waits for it to be exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // A Tuesday, so today's row has no weekend shade of its own; it is row 9, since rows count from
  // 0.
  TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  std::vector<std::string> errors;
  // Declared last so that it is destroyed first: its callbacks use now and errors.
  std::unique_ptr<almanac_window> window;
};

// Opened on a 1024×768 screen, the window shows every column of the month,
// each as wide as its texts want: nothing elided but the long names of the
// columns given (whole in their tooltips), nothing to scroll to.
void expect_every_column_in_view(almanac_window& window, int expected_columns,
                                 const QStringList& eliding = {}) {
  // The room is reckoned from a given screen size, so the outcome does not hang on the screen the
  // test runs on.
  const QSize room = almanac_window::screen_room({1024, 768});
  EXPECT_LE(window.sizeHint().width(), room.width());
  window.resize(window.sizeHint().boundedTo(room));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* t = window.findChild<month_table_view*>(QStringLiteral("AlmanacTable"));
  const int columns = t->model()->columnCount();
  ASSERT_EQ(columns, expected_columns);
  for (int c = 0; c < columns; ++c) {
    // Columns allowed to elide are named by heading and skip the width check only; they still have
    // to lie within the viewport.
    if (!eliding.contains(t->model()->headerData(c, Qt::Horizontal).toString())) {
      // The cast is for access: QTableView declares sizeHintForColumn protected, QAbstractItemView
      // public. The call is virtual, so the table's own answer comes back.
      EXPECT_GE(t->columnWidth(c), static_cast<QAbstractItemView*>(t)->sizeHintForColumn(c)) << c;
    }
    // Measured in the viewport, where a scrolled table would give its first columns negative
    // positions.
    const int right = t->columnViewportPosition(c) + t->columnWidth(c);
    EXPECT_LE(right, t->viewport()->width())
        << t->model()->headerData(c, Qt::Horizontal).toString().toStdString();
  }
  EXPECT_EQ(t->horizontalScrollBar()->maximum(), 0);
}

TEST_F(almanac_desk_test, EveryDefaultColumnIsInViewOnA1024By768Screen) {
  // date, weekday, 10 of the six events, 4 of the day
  expect_every_column_in_view(*window, 16);
}

TEST_F(almanac_desk_test, WithEveryCalendarColumnTooTheMonthFits1024By768ToTheMinute) {
  // The old window goes before the store is written, so nothing it may save on its way out can
  // replace the list set here.
  window.reset();
  QSettings(QStringLiteral("Tovalin"), QStringLiteral("almanac"))
      .setValue(QStringLiteral("calendar"),
                QStringLiteral("lunisolar,rokuyo,holiday,day_note,stem_branch,microseason"));
  window = make_window();
  // The 16 default columns and the six named in the setting make 22. Date and weekday are 0 and 1,
  // the calendar's six 2 to 7, and the events begin at 8.
  expect_every_column_in_view(*window, 22,
                              {QString::fromUtf8("祝日"), QString::fromUtf8("節気・雑節"),
                               QString::fromUtf8("七十二候"), QString::fromUtf8("月相")});
  // The times go to the minute, the bearings to their compass point.
  QAbstractItemModel* model = table()->model();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                  .match(model->index(0, 8).data().toString())
                  .hasMatch())
      << model->index(0, 8).data().toString().toStdString();
  // On 1 March the sun rises some nine degrees south of due east at this latitude, which is still
  // 東 on a compass of eight or sixteen points.
  EXPECT_EQ(model->index(0, 10).data().toString(), QString::fromUtf8("東"));  // 日の出方位
  EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), QString::fromUtf8("干支"));
  EXPECT_EQ(model->index(0, 6).data().toString(), QString::fromUtf8("甲戌"));  // 2026-03-01
}

TEST(AlmanacTable, ToMinutesDropsTheSecondsOfEveryClockReading) {
  // Seconds are cut and not rounded: 59 of them leave the minute at 12. Dashes in the same pattern
  // are shortened too, while a text without all three parts passes unchanged.
  EXPECT_EQ(to_minutes(QStringLiteral("05:12:59")), QStringLiteral("05:12"));
  EXPECT_EQ(to_minutes(QStringLiteral("--:--:--")), QStringLiteral("--:--"));
  EXPECT_EQ(to_minutes(QString::fromUtf8("望 20:38:00 皆既月食")),
            QString::fromUtf8("望 20:38 皆既月食"));
  EXPECT_EQ(to_minutes(QStringLiteral("12.345")), QStringLiteral("12.345"));
  EXPECT_EQ(to_minutes(QStringLiteral("05:12")), QStringLiteral("05:12"));
}

TEST_F(almanac_desk_test, DateAndWeekdayStayInPlaceWhenTheTableScrolls) {
  // Too narrow for the month's columns, so that there is something to scroll.
  window->resize(520, 500);
  show();
  month_table_view* t = table();
  QTableView* frozen = t->frozen();
  ASSERT_TRUE(frozen->isVisible());
  t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
  t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  // Guards the checks below: with a range of 0 nothing would have moved and they would prove
  // nothing.
  ASSERT_GT(t->horizontalScrollBar()->maximum(), 0);
  EXPECT_LT(t->columnViewportPosition(0), 0);  // the table's own date column went left
  // The frozen view covers the table's left edge with the two columns,
  // scrolled down as far as the table.
  EXPECT_EQ(frozen->geometry().left(), t->frameWidth());
  EXPECT_EQ(frozen->width(), t->columnWidth(0) + t->columnWidth(1));
  EXPECT_FALSE(frozen->isColumnHidden(1));
  EXPECT_TRUE(frozen->isColumnHidden(2));
  EXPECT_EQ(frozen->verticalScrollBar()->value(), t->verticalScrollBar()->value());
  // Row 30 is 31 March, the last one, which comes into view only if the frozen part has followed
  // the scrolling.
  const QModelIndex last = t->model()->index(30, 0);
  EXPECT_TRUE(frozen->viewport()->rect().contains(frozen->visualRect(last)));
  // Equal tops need equal row heights as well as equal scroll positions, or a date would stand
  // beside another day's times.
  EXPECT_EQ(frozen->visualRect(last).top(), t->visualRect(last).top());
  // Another month with other columns keeps only the first two frozen.
  window->findChild<QAction*>(QStringLiteral("Event_civil_dawn"))->trigger();
  // The added event changes the model's columns, so the hiding has to be applied again or further
  // columns would appear in the frozen part.
  EXPECT_TRUE(frozen->isColumnHidden(2));
  EXPECT_FALSE(frozen->isColumnHidden(0));
}

TEST_F(almanac_desk_test, EscClosesAnOpenListFirstAndTheWindowOnlyAfter) {
  show();
  auto* site = child<QComboBox>("AlmanacSite");
  site->setFocus();
  site->showPopup();
  // The open list is a popup of its own, and the key is sent to it, as the keyboard would do.
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(table(), Qt::Key_Escape);
  // The fixture owns this window, so closing may only hide it; the question would otherwise go to
  // a deleted object.
  EXPECT_FALSE(window->isVisible());
}

TEST_F(almanac_desk_test, EventsMenuStaysOpenWhileTicking) {
  show();
  auto* menu = child<QMenu>("AlmanacEventsMenu");
  // popup returns at once, where exec would wait for the menu to close and block the test.
  menu->popup(window->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  const int before = table()->model()->columnCount();
  auto* civil = window->findChild<QAction*>(QStringLiteral("Event_civil_dawn"));
  // A real click at the item's place runs the menu's own mouse handling; trigger on the action
  // would not show whether the menu stays open.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(civil).center());
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(civil->isChecked());
  EXPECT_EQ(table()->model()->columnCount(), before + 1);
  // And from the keys: Space ticks the item under the cursor.
  auto* moonset = window->findChild<QAction*>(QStringLiteral("Event_moonset"));
  menu->setActiveAction(moonset);
  QTest::keyClick(menu, Qt::Key_Space);
  EXPECT_TRUE(menu->isVisible());
  // Moonset is among the events shown at the start, so Space takes its tick away.
  EXPECT_FALSE(window->view().shows(day_event::moonset));
  menu->close();
}

QPalette dark_palette() {
  // The constructor derives the remaining roles from these two colours; the roles set below are
  // given outright so that the table's base, text and highlight are known.
  QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
  p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  return p;
}

QPalette light_palette() {
  QPalette p(QColor(0xef, 0xef, 0xef));
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
  return p;
}

TEST_F(almanac_desk_test, EveryRowsTextReadsOnItsShadeInLightDarkAndNightPalettes) {
  // Night comes last because nothing switches it off again, and its empty palette is not used.
  const struct {
    const char* name;
    QPalette palette;
    bool night;
  } palettes[] = {
      {"light", light_palette(), false}, {"dark", dark_palette(), false}, {"night", {}, true}};
  for (const auto& p : palettes) {
    if (p.night) {
      window->set_night(true);
    } else {
      window->setPalette(p.palette);
    }
    QAbstractItemModel* model = table()->model();
    // Read again after each change of palette: a cell without a shade of its own is drawn on this
    // colour.
    const QColor base = table()->palette().color(QPalette::Base);
    // March 2026: Sundays, Saturdays, the 20th's 春分の日 and today the 10th.
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < model->columnCount(); ++c) {
        const QVariant shade = model->index(r, c).data(Qt::BackgroundRole);
        const QColor back = shade.isValid() ? shade.value<QColor>() : base;
        const QColor text = model->index(r, c).data(Qt::ForegroundRole).value<QColor>();
        // 4.5 to 1 is the usual accessibility minimum for text of ordinary size.
        EXPECT_GE(contrast_ratio(back, text), 4.5) << p.name << " row " << r << " column " << c;
      }
    }
    // The shades still tell the days apart: a weekday (the 2nd), a Saturday
    // (the 7th) and a Sunday (the 1st) each a step of 24 or more in a
    // primary from the others, a holiday (the 20th) as a Sunday, and today.
    const auto shade_of = [&](int row) {
      const QVariant shade = model->index(row, 0).data(Qt::BackgroundRole);
      return shade.isValid() ? shade.value<QColor>() : base;
    };
    // Rows count from 0, so a day is found at its number less one.
    const QColor weekday = shade_of(1), saturday = shade_of(6), sunday = shade_of(0);
    const auto step = [](const QColor& a, const QColor& b) {
      // The largest difference in one primary counts: (42, 42, 42) against (70, 42, 50) is a step
      // of 28.
      return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                       std::abs(a.blue() - b.blue())});
    };
    EXPECT_GE(step(weekday, saturday), 24) << p.name;
    EXPECT_GE(step(saturday, sunday), 24) << p.name;
    EXPECT_GE(step(weekday, sunday), 24) << p.name;
    EXPECT_EQ(shade_of(19), sunday) << p.name;
    EXPECT_NE(shade_of(9), weekday) << p.name;
  }
  // Night is red on black, nothing else.
  const QPalette night = table()->palette();
  EXPECT_EQ(night.color(QPalette::Base), QColor(Qt::black));
  const QColor text = night.color(QPalette::Text);
  EXPECT_GT(text.red(), 3 * std::max(text.green(), text.blue()));
}

TEST_F(almanac_desk_test, ChoicesComeBackInTheNextWindow) {
  auto* field = child<QComboBox>("AlmanacZone");
  field->setEditText(QStringLiteral("Europe/London"));
  // The signal is emitted directly in place of a typed Enter, as this test never shows the window.
  field->lineEdit()->returnPressed();
  window->findChild<QAction*>(QStringLiteral("Event_nautical_dusk"))->trigger();
  window->findChild<QAction*>(QStringLiteral("BearingWindow"))->trigger();
  window->findChild<QAction*>(QStringLiteral("NightMode"))->trigger();
  ASSERT_EQ(window->view().zone().name(), "Europe/London");
  // A copy, since the window and its model are gone by the time of the comparison.
  const std::vector<day_event> events = window->view().events();
  window->close();
  // Destroyed before the next one is built, so that the choices can pass only through the store.
  window.reset();

  window = make_window();
  EXPECT_EQ(window->view().zone().name(), "Europe/London");
  EXPECT_EQ(window->view().events(), events);
  EXPECT_EQ(window->view().bearing(), bearing_form::window);
  EXPECT_TRUE(window->night());
  EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("BearingWindow"))->isChecked());
  EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("NightMode"))->isChecked());
  // The table writes its bearings in the chosen form.
  const std::vector<almanac_column> columns = window->view().table_columns();
  const auto bearing = std::find_if(columns.begin(), columns.end(), [](const almanac_column& c) {
    return c.cell == almanac_cell::bearing;
  });
  ASSERT_NE(bearing, columns.end());
  EXPECT_TRUE(table()
                  ->model()
                  ->index(0, static_cast<int>(bearing - columns.begin()))
                  .data()
                  .toString()
                  .contains(QStringLiteral("→")));
  EXPECT_TRUE(errors.empty());
}

TEST_F(almanac_desk_test, YearViewsAreHeadedByTheYear) {
  auto* title = child<QLabel>("MonthTitle");
  auto* tabs = child<QTabWidget>("AlmanacTabs");
  EXPECT_EQ(title->text(), QStringLiteral("2026年3月"));
  // Both tabs cover a whole year; going back to the first has to bring the month's heading back.
  for (const int tab : {1, 2}) {
    tabs->setCurrentIndex(tab);
    EXPECT_EQ(title->text(), QStringLiteral("2026年")) << tab;
  }
  tabs->setCurrentIndex(0);
  EXPECT_EQ(title->text(), QStringLiteral("2026年3月"));
}

TEST_F(almanac_desk_test, FiguresAreInTheGothicFaceWithDigitsOfOneWidth) {
  const QFont font = table()->font();
  // QFontInfo tells the face really used, while QFont would only repeat the one asked for even if
  // another had been substituted.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAexGothic"));
  for (const QFont& f : {font, page_font(text_points)}) {
    const QFontMetricsF metrics(f);
    for (const QChar digit : QStringLiteral("123456789")) {
      // With each digit as wide as 0, the hours and minutes of successive rows stand exactly under
      // one another.
      EXPECT_EQ(metrics.horizontalAdvance(digit), metrics.horizontalAdvance(QLatin1Char('0')))
          << QString(digit).toStdString();
    }
  }
}

TEST_F(almanac_desk_test, EveryEventOnPaperTurnsTheMonthLandscapeRatherThanSmallerType) {
  for (const almanac_event_choice& c : almanac_event_choices()) {
    window->view().set_shown(c.event, true);
  }
  const printed_almanac month = printed_almanac_of(window->view(), almanac_span::month);
  // 24 columns do not fit A4 portrait at 7 pt.
  EXPECT_TRUE(wants_landscape(month));
  // Latin-1 turns each byte into one character, so the patterns can search the binary file. The
  // closing [^s] counts a page object but not the /Pages node above it.
  const QString pdf = QString::fromLatin1(almanac_pdf(month));
  EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), page_count(month));
  // A4 landscape: 842 by 595 points.
  EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("/MediaBox \\[0 0 84[12]"))));
  // The page's fonts are sized in pixels, so the 7 points are converted before comparing.
  EXPECT_GE(page_font(note_points).pixelSize(), 7 * points_to_pixels);
}

}  // namespace
}  // namespace tovalin::gui::testing
