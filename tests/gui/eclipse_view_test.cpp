// The almanac window's 日食・月食 tab: the year's list, the chosen eclipse's
// picture painted as vectors, its PDF, and the eclipse days of the month
// table. The eclipses of 2026 as tests/app/almanac_eclipses_test.cpp
// gives them from NASA's canon.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>

#include "gui/almanac_window.h"
#include "gui/eclipse_view.h"
#include "support/named_child.h"

namespace tovalin::gui::testing {
namespace {

const almanac::site eclipse_tokyo{"東京", 35.6895, 139.6917};

class eclipse_tab_test : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<almanac_window>(
        almanac_browser({{eclipse_tokyo, ""}}, 0, {},
                        [] { return encode_date_time(2026, 3, 10, 21, 0, 5); }),
        [this](const std::string& e) { errors.push_back(e); });
  }

  template <class W>
  W* child(const char* name) const {
    return tovalin::testing::named_child<W>(window.get(), name);
  }

  std::vector<std::string> errors;
  std::unique_ptr<almanac_window> window;
};

// Pixels of the image near the colour.
int pixels_near(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          24) {
        ++count;
      }
    }
  }
  return count;
}

const QColor sun_fill(0xf6, 0xc4, 0x45);
const QColor moon_fill(0x2b, 0x30, 0x40);
const QColor umbra_fill(0x6b, 0x6f, 0x80);
const QColor day_sky(0xcf, 0xe3, 0xf7);

TEST_F(eclipse_tab_test, TabListsTheYearsEclipsesAndPaintsTheChosenOne) {
  auto* view = child<eclipse_view>("EclipseView");
  auto* list = child<QTableWidget>("EclipseList");
  EXPECT_EQ(list->rowCount(), 0);  // computed when the tab is first shown
  child<QTabWidget>("AlmanacTabs")->setCurrentWidget(view);
  // It opens on the next eclipse Tokyo sees that is not penumbral: the
  // partial lunar eclipse of 2028-07-07; the button before it steps back
  // to 2026-03-03, the one after to the total lunar eclipse of 2029-01-01.
  ASSERT_GE(view->chosen(), 0);
  EXPECT_NE(view->eclipses().title.find("2028年"), std::string::npos);
  EXPECT_EQ(list->item(view->chosen(), 0)->text().left(4), QString::fromUtf8("7月7日"));
  child<QPushButton>("EclipseNext")->click();
  EXPECT_NE(view->eclipses().title.find("2029年"), std::string::npos);
  EXPECT_EQ(list->item(view->chosen(), 1)->text(), QString::fromUtf8("皆既月食"));
  child<QPushButton>("EclipsePrevious")->click();
  child<QPushButton>("EclipsePrevious")->click();
  EXPECT_NE(view->eclipses().title.find("2026年"), std::string::npos);
  EXPECT_EQ(list->item(view->chosen(), 0)->text().left(4), QString::fromUtf8("3月3日"));
  ASSERT_EQ(list->rowCount(), 4);
  const char* kinds[] = {"金環日食", "皆既月食", "皆既日食", "部分月食"};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(list->item(row, 1)->text(), QString::fromUtf8(kinds[row]));
  EXPECT_EQ(list->item(1, 5)->text(), QStringLiteral("見える"));
  EXPECT_EQ(view->chosen(), 1);

  auto* picture = child<eclipse_picture_view>("EclipsePicture");
  picture->resize(560, 420);
  const struct {
    int row;
    QColor shows;
    QColor lacks;
  } cases[] = {{0, sun_fill, moon_fill},   // missing Tokyo: the sun alone
               {1, umbra_fill, sun_fill},  // the shadow
               // Under the horizon, drawn all the same but never on a day sky.
               {2, moon_fill, day_sky}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    view->choose(c.row);
    EXPECT_TRUE(picture->accessibleName().contains(QString::fromUtf8(kinds[c.row])));
    // The drawing under its title, without the lines below it (their
    // glyphs' greys would count as the umbra's shade).
    const QImage whole = picture->grab().toImage();
    const QImage image =
        whole.copy(0, 0, whole.width(), std::min(whole.height(), whole.width() * 85 / 100));
    const int shows = pixels_near(image, c.shows);
    EXPECT_GT(shows, 1000);
    // Only the odd pixel of an edge or a glyph comes near the other shade.
    EXPECT_LT(pixels_near(image, c.lacks) * 20, shows);
  }
  // README's picture of the tab, when asked for (see tests/gui/CMakeLists.txt).
  if (const QString folder = qEnvironmentVariable("TOVALIN_SCREENSHOTS"); !folder.isEmpty()) {
    window->resize(1000, 560);
    view->choose(1);
    window->grab().save(folder + QStringLiteral("/almanac-window-eclipses.png"));
    window->export_to(export_kind::pdf, folder + QStringLiteral("/almanac-eclipses.pdf"));
  }
  // Another year replaces the list.
  window->view().move_years(1);
  window->refresh();
  EXPECT_TRUE(view->eclipses().title.find("2027年") != std::string::npos);
  EXPECT_EQ(list->rowCount(), static_cast<int>(view->eclipses().eclipses.size()));
  EXPECT_TRUE(errors.empty());
}

TEST_F(eclipse_tab_test, PictureIsVectorsAtTwoDevicePixelRatios) {
  const documents::eclipse_picture& lunar = window->view().eclipses().eclipses.at(1).picture;
  std::map<qreal, int> umbra;
  for (const qreal ratio : {1.0, 2.0}) {
    QImage image(QSize(500, 400) * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_eclipse_picture(painter, QRectF(0, 0, 500, 400), lunar, QApplication::font(), Qt::black);
    painter.end();
    umbra[ratio] = pixels_near(image, umbra_fill);
  }
  ASSERT_GT(umbra[1.0], 0);
  EXPECT_NEAR(double(umbra[2.0]) / umbra[1.0], 4.0, 0.6);
}

TEST_F(eclipse_tab_test, PdfFromTheTabHoldsTheListAndThePictures) {
  child<QTabWidget>("AlmanacTabs")->setCurrentWidget(child<eclipse_view>("EclipseView"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("eclipses.pdf"));
  ASSERT_TRUE(window->export_to(export_kind::pdf, path));
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_GT(bytes.size(), 2000);
  EXPECT_TRUE(bytes.contains("/Title"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(eclipse_tab_test, MonthTableShadesAndNamesTheEclipseDay) {
  QAbstractItemModel* rows = child<QTableView>("AlmanacTable")->model();
  const QModelIndex eclipse_day = rows->index(2, 0);  // 3 March, a Tuesday
  const QModelIndex plain_day = rows->index(3, 0);    // 4 March, a Wednesday
  EXPECT_TRUE(eclipse_day.data(Qt::BackgroundRole).value<QColor>().isValid());
  EXPECT_NE(eclipse_day.data(Qt::BackgroundRole), plain_day.data(Qt::BackgroundRole));
  EXPECT_TRUE(eclipse_day.data(Qt::ToolTipRole).toString().contains(QStringLiteral("皆既月食")));
  EXPECT_FALSE(plain_day.data(Qt::ToolTipRole).toString().contains(QStringLiteral("食")));
  // The next eclipse Tokyo sees (not penumbral) is more than a month away:
  // no line under the table. On 2026-02-20 the total lunar eclipse of
  // 3 March is named there.
  EXPECT_TRUE(child<QLabel>("EclipseSoon")->isHidden());
  almanac_window february(almanac_browser({{eclipse_tokyo, ""}}, 0, {},
                                          [] { return encode_date_time(2026, 2, 20, 12, 0, 0); }),
                          [](const std::string&) {});
  auto* soon = february.findChild<QLabel*>(QStringLiteral("EclipseSoon"));
  ASSERT_NE(soon, nullptr);
  EXPECT_FALSE(soon->isHidden());
  EXPECT_EQ(soon->text(), QString::fromUtf8("日食・月食 3月3日（火）皆既月食"));
}

}  // namespace
}  // namespace tovalin::gui::testing
