// The almanac window: its table, the moon's pictures, the keys, the year
// chart at two pixel ratios, its files, and opening it from the main window.

#include "gui/almanac_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui/almanac_pages.h"
#include "gui/almanac_table.h"
#include "gui/moon_picture.h"
#include "gui/year_chart_view.h"
#include "support/named_child.h"
#include "tests/gui/window_fixture.h"

namespace tovalin::gui::testing {
namespace {

// Checks the almanac window from its model to its output: table cells, painted pixels, keys, menus
// and written files are compared with what the model behind the window gives. The first fixture
// owns a window with a clock that can be set; tests that change the model through view() call
// refresh() so that the widgets catch up, while keys and menu actions bring the table up to date
// themselves. The second fixture goes through the main window's opener, which keeps a single
// almanac window, moves it to the chosen site and passes on a changed sites file.
const almanac::site osaka{"大阪", 34.6937, 135.5023};
const almanac::site tokyo{"東京", 35.6895, 139.6917};

class almanac_window_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // What an earlier window remembered would change this one; these tests
    // read a window whose user showed the calendar's columns.
    QSettings settings(QStringLiteral("Tovalin"), QStringLiteral("almanac"));
    // Cleared before anything is set, so that only the calendar list below differs from a first
    // start.
    settings.clear();
    // These four take columns 2 to 5, after date and weekday, so the events begin at column 6; the
    // column numbers in the tests rest on this.
    settings.setValue(QStringLiteral("calendar"),
                      QStringLiteral("lunisolar,rokuyo,holiday,day_note"));
    settings.sync();
    // The clock lambda reads now at each call, so a test can move today without building the
    // window again.
    window = std::make_unique<almanac_window>(
        almanac_browser({{osaka, ""}, {tokyo, ""}}, 0, {}, [this] { return now; }),
        [this](const std::string& e) { errors.push_back(e); });
  }

  template <class W>
  W* child(const char* name) const {
    return tovalin::testing::named_child<W>(window.get(), name);
  }
  QString month_title() const { return child<QLabel>("MonthTitle")->text(); }
  // Texts read from the model are whole, even where the view would elide them.
  QAbstractItemModel* rows() const { return child<QTableView>("AlmanacTable")->model(); }

  // 10 March 2026, 21:00 in Japan.
  TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  std::vector<std::string> errors;
  // Last, so that it is destroyed before the members its callbacks use.
  std::unique_ptr<almanac_window> window;
};

// Pixels of the image within `area` near the colour.
int pixels_near(const QImage& image, const QRect& area, QColor colour) {
  int count = 0;
  // QRect's bottom and right are the last row and column inside it, hence the inclusive
  // comparisons. The coordinates are the image's own pixels, whatever its pixel ratio.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The differences of the three primaries are added up: against (46, 54, 87) the pixel (50,
      // 60, 90) is 13 away and counts, (60, 64, 90) is 27 away and does not. Most blended edge
      // pixels fall out this way.
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          24) {
        ++count;
      }
    }
  }
  return count;
}

TEST_F(almanac_window_test, TableShowsTheModelsRowsWithTodayAndWeekendsMarked) {
  EXPECT_EQ(month_title(), QStringLiteral("2026年3月"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("暦 — 大阪"));
  const std::vector<almanac_column> columns = window->view().table_columns();
  const std::vector<almanac_row>& expected = window->view().rows();
  QAbstractItemModel* model = rows();
  ASSERT_EQ(model->rowCount(), 31);
  ASSERT_EQ(model->columnCount(), static_cast<int>(columns.size()));
  for (int c = 0; c < model->columnCount(); ++c) {
    EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString().toStdString(), columns[c].heading);
    for (int r = 0; r < model->rowCount(); ++r) {
      // With the calendar's columns shown the month is compact.
      EXPECT_EQ(model->index(r, c).data().toString(), compact_text(expected[r], columns[c]))
          << r << " " << c;
    }
  }
  // 1 March 2026 is a Sunday, the 7th a Saturday, the 10th today.
  const table_colours colours = table_colours_of(child<QTableView>("AlmanacTable")->palette());
  // The expected colours come from the same palette the table has, so the test holds under
  // whatever theme it runs.
  EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
            row_shade(expected[0], colours));
  EXPECT_EQ(model->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
            weekday_ink(expected[0], colours));
  // Comparing cells with row_shade alone would also pass if it gave one shade for all days, so
  // Sunday and Saturday have to differ.
  EXPECT_NE(row_shade(expected[0], colours), row_shade(expected[6], colours));
  EXPECT_TRUE(expected[9].today);
  // A column in the middle of the row: today's shade and bold type are not confined to the date.
  EXPECT_EQ(model->index(9, 3).data(Qt::BackgroundRole).value<QColor>(),
            row_shade(expected[9], colours));
  EXPECT_TRUE(model->index(9, 3).data(Qt::FontRole).value<QFont>().bold());
  // An invalid value leaves the view to paint its ordinary background.
  EXPECT_FALSE(model->index(1, 1).data(Qt::BackgroundRole).isValid());  // a plain Monday
}

TEST_F(almanac_window_test, PhasePictureCellsShowTheLitPartOfTheDisk) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* table = child<QTableView>("AlmanacTable");
  // A selected or current cell would be painted in highlight colours, which would upset the
  // counting of pixels.
  table->clearSelection();
  table->setCurrentIndex({});
  const std::vector<almanac_column> columns = window->view().table_columns();
  // The position is looked up by the kind of cell, since it moves with the columns chosen.
  const int moon = static_cast<int>(
      std::find_if(columns.begin(), columns.end(),
                   [](const almanac_column& c) { return c.cell == almanac_cell::moon; }) -
      columns.begin());
  // Only what is scrolled into the viewport gets into the picture taken next.
  table->scrollTo(table->model()->index(0, moon));
  // The viewport is grabbed and not the whole table, because visualRect gives places within the
  // viewport, without the headers.
  const QImage image = table->viewport()->grab().toImage();
  const moon_colours colours;
  std::map<almanac::principal_phase, int> lit;
  const std::vector<almanac_row>& rows = window->view().rows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // The phase is set on the days of the four principal phases; the others are passed over.
    if (!rows[r].phase) continue;
    QRect cell = table->visualRect(table->model()->index(r, moon));
    cell.setWidth(cell.height());  // the picture stands at the cell's left
    lit[*rows[r].phase] = pixels_near(image, cell, colours.lit);
  }
  // The map has one entry for a phase, so four entries mean that none was missing.
  ASSERT_EQ(lit.size(), 4u);  // March 2026 holds each principal phase once
  EXPECT_EQ(lit[almanac::principal_phase::new_moon], 0);
  EXPECT_GT(lit[almanac::principal_phase::full_moon], 40);
  for (const auto quarter :
       {almanac::principal_phase::first_quarter, almanac::principal_phase::last_quarter}) {
    // A quarter shows half the disk: 30 lit pixels against 60 would give 0.5. The bounds are wide
    // because in so small a picture the blended edge is a large share of the disk.
    const double half = double(lit[quarter]) / lit[almanac::principal_phase::full_moon];
    EXPECT_GT(half, 0.3);
    EXPECT_LT(half, 0.7);
  }
}

TEST_F(almanac_window_test, PageKeysMoveByMonthAndWithCtrlByYearFromEveryPart) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* tabs = child<QTabWidget>("AlmanacTabs");
  auto* zone = child<QComboBox>("AlmanacZone");
  struct part {
    QWidget* widget;
    int tab;
  };
  // Each of these widgets has the focus in turn, and the table by itself would use the page keys
  // for scrolling. The window's meaning of the keys has to win in all three.
  for (const part p : {part{child<QTableView>("AlmanacTable"), 0}, part{zone->lineEdit(), 0},
                       part{child<year_chart_view>("YearChart"), 1}}) {
    // The tab is turned first, as a widget on a hidden page cannot take the focus.
    tabs->setCurrentIndex(p.tab);
    p.widget->setFocus();
    // The model's month: the chart's tab is headed by the year alone.
    const auto shown = [this] { return QString::fromStdString(window->view().month_title()); };
    QTest::keyClick(p.widget, Qt::Key_PageDown);
    EXPECT_EQ(shown(), QStringLiteral("2026年4月")) << p.widget->objectName().toStdString();
    QTest::keyClick(p.widget, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("2027年4月"));
    // The way back undoes both steps, April 2027 to March 2027 to March 2026, so the next widget
    // starts from the same month.
    QTest::keyClick(p.widget, Qt::Key_PageUp);
    QTest::keyClick(p.widget, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("2026年3月"));
    EXPECT_EQ(tabs->currentIndex(), p.tab);  // Ctrl+PageUp/Down do not turn the tabs
  }
  // At the model's last month the keys and buttons forward stop.
  child<QTabWidget>("AlmanacTabs")->setCurrentIndex(0);
  window->view().show_month({2100, 2});
  window->refresh();
  // The key is tried as well as the buttons: a disabled button alone would not stop the keyboard
  // from leaving the range.
  QTest::keyClick(child<QTableView>("AlmanacTable"), Qt::Key_PageDown);
  EXPECT_EQ(month_title(), QStringLiteral("2100年2月"));
  EXPECT_FALSE(child<QPushButton>("NextMonth")->isEnabled());
  // A step of a year would go beyond the end too, so this button is off together with the month's,
  // while the way back stays open.
  EXPECT_FALSE(child<QPushButton>("NextYear")->isEnabled());
  EXPECT_TRUE(child<QPushButton>("PreviousMonth")->isEnabled());
}

TEST_F(almanac_window_test, YearChartPaintsAtTwoDevicePixelRatiosWithoutWarnings) {
  // Qt's message handler is a plain function pointer, so the lambda cannot capture anything and
  // the list needs static storage.
  static std::vector<QString> warnings;
  // A static list outlives the test, and a repeated run in the same process would find the old
  // entries.
  warnings.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) warnings.push_back(text);
      });
  const almanac_chart& chart = window->view().chart();
  const QSize logical(900, 560);
  std::map<qreal, QImage> images;
  for (const qreal ratio : {1.0, 2.0}) {
    // At ratio 2 the image has 1800 by 1120 pixels, but with the ratio set the painter still works
    // in 900 by 560 units, so both drawings get the same rectangle.
    QImage image(logical * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, and stray pixels could be counted as a shade.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_year_chart(painter, QRectF(QPointF(0, 0), logical), chart, QApplication::font(),
                     Qt::black);
    // Painting ends before the image is copied into the map.
    painter.end();
    images[ratio] = image;
  }
  // Put back before the checks, so that messages from later code go their usual way again.
  qInstallMessageHandler(previous);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
  // The same drawing, each shade over four times the pixels at twice the
  // ratio: vectors, not a bitmap scaled up.
  const QColor night(0x2e, 0x36, 0x57), day(0xfb, 0xf1, 0xc8), today(0xd0, 0x21, 0x21);
  for (const QColor& shade : {night, day, today}) {
    const int one = pixels_near(images[1.0], images[1.0].rect(), shade);
    const int two = pixels_near(images[2.0], images[2.0].rect(), shade);
    EXPECT_GT(one, 0) << shade.name().toStdString();
    // Twice the pixels each way makes four times the area. The tolerance is for thin lines and
    // blended edges, which do not grow quite in proportion.
    EXPECT_NEAR(double(two) / one, 4.0, 0.6) << shade.name().toStdString();
  }
  // The widget shows it once its tab is chosen.
  auto* view = child<year_chart_view>("YearChart");
  // The chart is handed to the widget only when its tab is first chosen.
  EXPECT_FALSE(view->chart().has_value());
  child<QTabWidget>("AlmanacTabs")->setCurrentWidget(view);
  ASSERT_TRUE(view->chart().has_value());
  EXPECT_EQ(view->chart()->year, 2026);
}

// Pages of a PDF document: its page objects.
int pdf_pages(const QByteArray& pdf) {
  // One byte becomes one character in Latin-1, so a binary file can be searched. The last
  // character of the pattern keeps the /Pages node out of the count.
  return static_cast<int>(
      QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST_F(almanac_window_test, ExportWritesEachKindOfFileForTheMonthOrTheChartsYear) {
  QTemporaryDir dir;
  const auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  window->view().show_month({2001, 7});  // no today on the printed page
  window->refresh();
  const struct {
    export_kind kind;
    documents::file_format format;
  } writers[] = {{export_kind::html, documents::file_format::html},
                 {export_kind::csv, documents::file_format::csv},
                 {export_kind::ics, documents::file_format::ics}};
  for (const auto& w : writers) {
    const QString path = dir.filePath(QStringLiteral("out.") + documents::format_name(w.format));
    ASSERT_TRUE(window->export_to(w.kind, path));
    // The file has to hold the model's bytes unchanged, with nothing added or converted in
    // writing.
    EXPECT_EQ(read(path).toStdString(), window->view().file_bytes(w.format, almanac_span::month));
    EXPECT_TRUE(child<QLabel>("AlmanacStatus")->text().contains(path));
  }
  ASSERT_TRUE(window->export_to(export_kind::pdf, dir.filePath(QStringLiteral("month.pdf"))));
  const QByteArray month = read(dir.filePath(QStringLiteral("month.pdf")));
  EXPECT_TRUE(month.startsWith("%PDF-"));
  EXPECT_EQ(pdf_pages(month), 1);

  // The tab in front decides what is exported: the month from the table, the whole year from the
  // chart.
  child<QTabWidget>("AlmanacTabs")->setCurrentIndex(1);
  EXPECT_EQ(window->span(), almanac_span::year);
  ASSERT_TRUE(window->export_to(export_kind::pdf, dir.filePath(QStringLiteral("year.pdf"))));
  // 12 months and the chart, a month on two pages where its columns do not
  // fit A4 at 7 pt.
  const printed_almanac year = printed_almanac_of(window->view(), window->span());
  EXPECT_GE(page_count(year), 13);
  // The expected number comes from page_count and not from a constant, because it depends on how
  // many months need a second page.
  EXPECT_EQ(pdf_pages(read(dir.filePath(QStringLiteral("year.pdf")))), page_count(year));
  // The print dialog's printer, turned as the window turns it, gets the same pages.
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4),
                  wants_landscape(year) ? QPageLayout::Landscape : QPageLayout::Portrait,
                  QMarginsF(9, 9, 9, 8), QPageLayout::Millimeter));
  printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
  paint_almanac(printer, year);
  EXPECT_EQ(pdf_pages(read(dir.filePath(QStringLiteral("printed.pdf")))), page_count(year));
  // The chart's tab is still in front, so the calendar file also covers the year.
  ASSERT_TRUE(window->export_to(export_kind::ics, dir.filePath(QStringLiteral("year.ics"))));
  EXPECT_EQ(read(dir.filePath(QStringLiteral("year.ics"))).toStdString(),
            window->view().file_bytes(documents::file_format::ics, almanac_span::year));
  EXPECT_TRUE(errors.empty());

  // The folder does not exist, so neither file can be opened. Each attempt has to return false and
  // report one error, which is why the list was checked to be empty just before.
  EXPECT_FALSE(window->export_to(export_kind::csv, dir.filePath(QStringLiteral("no/such.csv"))));
  EXPECT_FALSE(window->export_to(export_kind::pdf, dir.filePath(QStringLiteral("no/such.pdf"))));
  // Stops the test here if a report is missing, since errors[1] would then lie outside the list.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("no/such.pdf"), std::string::npos) << errors[1];
}

TEST_F(almanac_window_test, ZoneFieldTakesAZoneAndPutsItBackAfterAWrongName) {
  window->show();
  auto* field = child<QComboBox>("AlmanacZone")->lineEdit();
  // An event's column, after the date, the weekday and the calendar's four.
  const QString tokyo_sunrise = rows()->index(0, 7).data().toString();
  // The typed name replaces the selected text; without this it would be added to the zone already
  // there.
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("Europe/London"));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(window->view().zone().name(), "Europe/London");
  // The site is still 大阪 and only the clock changes: a sunrise soon after 06:00 in Japan is soon
  // after 21:00 of the day before in London.
  EXPECT_NE(rows()->index(0, 7).data().toString(), tokyo_sunrise);
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("Asia/Tokio"));
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(errors.size(), 1u);
  // The message names the zone probably meant, so a slip in typing can be put right from it.
  EXPECT_NE(errors[0].find("Asia/Tokyo"), std::string::npos) << errors[0];
  // A name that is not known changes nothing in the model, and the field returns to the zone in
  // force.
  EXPECT_EQ(window->view().zone().name(), "Europe/London");
  EXPECT_EQ(field->text(), QStringLiteral("Europe/London"));
}

TEST_F(almanac_window_test, EventsMenuAddsAndRemovesColumns) {
  const int before = rows()->columnCount();
  // trigger toggles the action as a click would, without the menu having to be open.
  window->findChild<QAction*>(QStringLiteral("Event_civil_dawn"))->trigger();
  EXPECT_EQ(rows()->columnCount(), before + 1);
  // After the date, the weekday, the calendar's four columns and 夜明け.
  EXPECT_EQ(rows()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("市民薄明始"));
  window->findChild<QAction*>(QStringLiteral("Event_sunrise"))->trigger();
  // One column came with the civil dawn and two go with the sunrise: before + 1 - 2.
  EXPECT_EQ(rows()->columnCount(), before - 1);  // its time and its bearing
  EXPECT_FALSE(window->view().shows(day_event::sunrise));
  EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("Event_sunrise"))->isChecked());
}

TEST_F(almanac_window_test, CalendarMenuHidesAndShowsTheCalendarColumns) {
  const int before = rows()->columnCount();
  EXPECT_EQ(rows()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("旧暦"));
  auto* rokuyo = window->findChild<QAction*>(QStringLiteral("Calendar_rokuyo"));
  ASSERT_NE(rokuyo, nullptr);
  EXPECT_TRUE(rokuyo->isChecked());
  rokuyo->trigger();
  EXPECT_EQ(rows()->columnCount(), before - 1);
  EXPECT_FALSE(window->view().shows(calendar_column::rokuyo));
  rokuyo->trigger();
  EXPECT_EQ(rows()->columnCount(), before);
  // The column returns to its own place after the lunisolar date and not to the end of the table.
  EXPECT_EQ(rows()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("六曜"));
}

TEST_F(almanac_window_test, HolidayRowsAreRedWithTheirNames) {
  // The window's clock reads this member, so show_current_month goes to January 2026 and today
  // falls on the 30th.
  now = encode_date_time(2026, 1, 30, 12, 0, 0);  // today away from the 12th
  window->view().show_current_month();
  window->refresh();
  const std::vector<almanac_column> columns = window->view().table_columns();
  const auto holiday = std::find_if(columns.begin(), columns.end(), [](const almanac_column& c) {
    return c.cell == almanac_cell::holiday;
  });
  ASSERT_NE(holiday, columns.end());
  // The distance from the first column is the column's number in the model, which holds the same
  // columns in the same order.
  const int name_column = static_cast<int>(holiday - columns.begin());
  // 12 January 2026, 成人の日, a Monday: red as a Sunday, the 4th.
  QAbstractItemModel* model = rows();
  EXPECT_EQ(model->index(11, name_column).data().toString(), QStringLiteral("成人の日"));
  // The Sunday's colour is the reference, so the test does not depend on the exact red of the
  // palette.
  const QColor red = model->index(3, 0).data(Qt::ForegroundRole).value<QColor>();
  // Without this check two missing colours would compare as equal and the test would pass on
  // uncoloured cells.
  EXPECT_TRUE(red.isValid());
  for (const int c : {0, 1, name_column}) {
    EXPECT_EQ(model->index(11, c).data(Qt::ForegroundRole).value<QColor>(), red) << c;
  }
  // Column 5 is neither the date nor the holiday's name: the shade has to run along the whole row.
  EXPECT_EQ(model->index(11, 5).data(Qt::BackgroundRole).value<QColor>(),
            model->index(3, 5).data(Qt::BackgroundRole).value<QColor>());
  EXPECT_EQ(model->index(12, 0).data(Qt::ForegroundRole).value<QColor>(),
            model->index(12, 7).data(Qt::ForegroundRole).value<QColor>());  // a plain Tuesday
}

TEST_F(almanac_window_test, SummaryTabShowsTheYearsTablesWhenChosen) {
  auto* tabs = child<QTabWidget>("AlmanacTabs");
  auto* koyomi = child<QWidget>("Koyomi");
  ASSERT_NE(koyomi, nullptr);
  // The tables are not built with the window but when their tab is first chosen.
  EXPECT_EQ(window->findChild<QTableWidget*>(QStringLiteral("Koyomi_solar_terms")), nullptr);
  tabs->setCurrentWidget(koyomi);
  auto* terms = child<QTableWidget>("Koyomi_solar_terms");
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(terms->rowCount(), 24);
  // Two characters are the term's name, without whatever follows it in the cell. 小寒 falls in early
  // January and so heads the calendar year.
  EXPECT_EQ(terms->item(0, 0)->text().left(2), QStringLiteral("小寒"));
  EXPECT_TRUE(child<QLabel>("KoyomiTitle")->text().contains(QStringLiteral("2026")));
  // The next year's summary replaces it.
  window->view().move_years(1);
  window->refresh();
  EXPECT_TRUE(child<QLabel>("KoyomiTitle")->text().contains(QStringLiteral("2027")));
  // findChildren would also find a table left over from 2026, so one match shows that the old
  // summary is really gone. The pointer terms is not to be used after the refresh.
  EXPECT_EQ(window->findChildren<QTableWidget*>(QStringLiteral("Koyomi_solar_terms")).size(), 1);
  // From this tab the files are the summary's.
  QTemporaryDir dir;
  ASSERT_TRUE(window->export_to(export_kind::csv, dir.filePath(QStringLiteral("k.csv"))));
  QFile csv(dir.filePath(QStringLiteral("k.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // The summary has bytes of its own from koyomi_bytes, apart from the file_bytes that the month
  // and the chart use.
  EXPECT_EQ(csv.readAll().toStdString(), window->view().koyomi_bytes(documents::file_format::csv));
  ASSERT_TRUE(window->export_to(export_kind::pdf, dir.filePath(QStringLiteral("k.pdf"))));
  QFile pdf(dir.filePath(QStringLiteral("k.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  // Five sections of 17 to 50 rows: more than one column, within two pages.
  EXPECT_GE(pdf_pages(bytes), 1);
  EXPECT_LE(pdf_pages(bytes), 2);
  EXPECT_TRUE(bytes.contains("/Title"));
}

// Adds only the emptied almanac settings to window_test, whose main window, form and services the
// opener works with.
class almanac_opener_test : public window_test {
 protected:
  void SetUp() override {
    // Emptied before the main window is set up, so that no earlier choice can reach an almanac
    // window opened later.
    QSettings(QStringLiteral("Tovalin"), QStringLiteral("almanac")).clear();
    window_test::SetUp();
  }
};

TEST_F(almanac_opener_test, OpensOneWindowForTheMainWindowsSiteAndRaisesItAfter) {
  open();
  const error_display collect = [this](const std::string& e) { errors.push_back(e); };
  // The main window is passed as the parent; the almanac window is later counted among its
  // children.
  almanac_opener opener(*form, services(), collect, window.get());
  opener.open();
  // A QPointer turns null when its object is deleted, which the end of the test relies on; a plain
  // pointer would dangle.
  QPointer<almanac_window> first = opener.window();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->view().site().name, "大阪");
  EXPECT_EQ(first->view().site().latitude, form->FLatitude);
  EXPECT_TRUE(first->isVisible());

  form->BashoSelect.user_select(1);
  opener.open();
  // The second call keeps the same window and moves it to the newly chosen site.
  EXPECT_EQ(opener.window(), first);
  EXPECT_EQ(first->windowTitle(), QStringLiteral("暦 — 東京"));
  EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("AlmanacWindow")).size(), 1);

  // The sites file gains a site before the shown one: the window lists it
  // and keeps showing 東京.
  QFile ini(QStringLiteral("Tovalin.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // With 札幌 put first, 東京 moves from position 1 to 2 and position 1 becomes 大阪. A window that kept
  // its site by position would now change to 大阪, so the site has to be found again by name.
  ini.write(
      "[札幌]\nIDO=43.0621\nKEIDO=141.3544\n[大阪]\nIDO=34.6937\nKEIDO=135.5023\n"
      "[東京]\nIDO=35.6895\nKEIDO=139.6917\nTZ=Europe/London\n[SYSTEM]\nINDEX=1\n");
  // Closed before the notice, so that the whole text is on disk when the file is read again.
  ini.close();
  // The sites editor's notice after its save: the main window reads the
  // file afresh (its site now 大阪), then the almanac window.
  form->sites_saved.notify("大阪");
  EXPECT_EQ(form->BashoSelect.text(), "大阪");
  EXPECT_EQ(first->view().sites().size(), 3u);
  EXPECT_EQ(first->view().site().name, "東京");
  // The zone comes from the TZ entry just written: a reload also brings the shown site's changed
  // data, not only the longer list.
  EXPECT_EQ(first->view().zone().name(), "Europe/London");

  first->close();  // deleted on closing
  // Deletion on closing is deferred to the event loop, which does not run between these lines, so
  // the pending deletion is carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(first, nullptr);
  opener.open();
  // The opener has to notice that its window is gone and build another instead of raising the
  // deleted one.
  EXPECT_NE(opener.window(), nullptr);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tovalin::gui::testing
