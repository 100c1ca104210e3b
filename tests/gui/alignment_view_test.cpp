// The almanac window's 山にかかる日・月 tab: the year's crossings of Mt Fuji
// from サンシャイン60's deck listed and the chosen one drawn, another summit
// found by typing its reading, and the tab's PDF and files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui/alignment_view.h"
#include "gui/almanac_window.h"
#include "gui/settings_file.h"
#include "support/named_child.h"

namespace tovalin::gui::testing {
namespace {

// The deck: its HYOUKOU height.
const almanac_site deck{{"池袋", 35.72911, 139.71947}, "", 251};

class alignment_tab_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mt Fuji, as a first start shows it: the summit chosen is remembered.
    settings_file(QStringLiteral("almanac")).setValue(QStringLiteral("summit"), QString());
    window = std::make_unique<almanac_window>(
        almanac_browser({deck}, 0, {}, [] { return encode_date_time(2027, 3, 10, 21, 0, 5); }),
        [this](const std::string& e) { errors.push_back(e); });
  }

  template <class W>
  W* child(const char* name) const {
    return tovalin::testing::named_child<W>(window.get(), name);
  }

  alignment_view* open_tab() {
    auto* view = child<alignment_view>("AlignmentView");
    child<QTabWidget>("AlmanacTabs")->setCurrentWidget(view);
    return view;
  }

  std::vector<std::string> errors;
  std::unique_ptr<almanac_window> window;
};

int pixels_like(const QImage& image, QColor colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          24)
        ++count;
    }
  return count;
}

TEST_F(alignment_tab_test, ListsTheYearsCrossingsAndDrawsTheChosenOne) {
  auto* list = child<QTableWidget>("AlignmentList");
  EXPECT_EQ(list->rowCount(), 0);  // computed when the tab is first shown
  alignment_view* view = open_tab();
  ASSERT_GT(list->rowCount(), 10);
  EXPECT_EQ(view->alignments().year, 2027);
  EXPECT_TRUE(child<QLabel>("AlignmentSummary")->text().contains(QStringLiteral("富士山<剣ヶ峯>")));
  EXPECT_EQ(child<QLineEdit>("SummitSearch")->text(), QStringLiteral("富士山<剣ヶ峯>"));
  // Opened on the first alignment from today (2027-03-10) on: the moon of
  // 03-25 (docs/diamond-fuji.md).
  ASSERT_GE(view->chosen(), 0);
  EXPECT_EQ(list->item(view->chosen(), 0)->text(), QStringLiteral("3月25日（木）"));
  EXPECT_EQ(list->item(view->chosen(), 1)->text(), QStringLiteral("06:30:53"));

  // The chosen crossing's body in the picture: the sun's disc for a
  // ダイヤモンド, the moon's for a パール.
  auto* picture = window->findChild<align_picture_view*>(QStringLiteral("AlignPicture"));
  ASSERT_NE(picture, nullptr);
  window->resize(1180, 640);
  const QColor sun_fill(0xf6, 0xc4, 0x45);
  const QColor moon_fill(0xf4, 0xf1, 0xdc);
  int diamond = -1;
  int pearl = -1;
  for (int row = 0; row < list->rowCount(); ++row) {
    const QString mark = list->item(row, 10)->text();
    if (mark == QStringLiteral("ダイヤモンド") && diamond < 0) diamond = row;
    if (mark == QStringLiteral("パール") && pearl < 0) pearl = row;
  }
  ASSERT_GE(diamond, 0);
  ASSERT_GE(pearl, 0);
  for (const auto& [row, shows, lacks] :
       {std::tuple{diamond, sun_fill, moon_fill}, std::tuple{pearl, moon_fill, sun_fill}}) {
    view->choose(row);
    ASSERT_TRUE(view->picture().has_value());
    EXPECT_TRUE(picture->accessibleName().contains(list->item(row, 10)->text()));
    const QImage image = picture->grab().toImage();
    EXPECT_GT(pixels_like(image, shows), 300) << row;
    EXPECT_LT(pixels_like(image, lacks), 30) << row;
  }
  if (const QString folder = qEnvironmentVariable("TOVALIN_SCREENSHOTS"); !folder.isEmpty()) {
    window->resize(1180, 640);
    view->choose(diamond);
    window->grab().save(folder + QStringLiteral("/almanac-window-alignments.png"));
    window->export_to(export_kind::pdf, folder + QStringLiteral("/almanac-alignments.pdf"));
  }
  // Another year replaces the list.
  window->view().move_years(1);
  window->refresh();
  EXPECT_EQ(view->alignments().year, 2028);
  EXPECT_EQ(list->rowCount(), static_cast<int>(view->alignments().rows.size()));
  EXPECT_TRUE(errors.empty());
}

TEST_F(alignment_tab_test, ASummitIsFoundByItsReadingAndChosenWithEnter) {
  alignment_view* view = open_tab();
  auto* field = child<QLineEdit>("SummitSearch");
  auto* matches = child<QListWidget>("SummitMatches");
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, QStringLiteral("takaosan"));  // QTest types ASCII only
  ASSERT_FALSE(matches->isHidden());
  EXPECT_TRUE(matches->item(0)->text().startsWith(QStringLiteral("高尾山")));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(matches->isHidden());
  EXPECT_TRUE(QString::fromStdString(window->view().summit().name).startsWith("高尾山"));
  EXPECT_TRUE(child<QLabel>("AlignmentSummary")->text().startsWith(QStringLiteral("高尾山")));
  EXPECT_EQ(view->alignments().span.request.target.name, window->view().summit().name);
  // Remembered: the next window opens on it.
  const std::string chosen = window->view().summit().name;
  almanac_window next(almanac_browser({deck}, 0, {}, [] { return 46000.0; }),
                      [](const std::string&) {});
  EXPECT_EQ(next.view().summit().name, chosen);
  // Esc with the list open closes it and puts the summit's name back.
  QTest::keyClicks(field, QStringLiteral("fuji"));
  ASSERT_FALSE(matches->isHidden());
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_TRUE(matches->isHidden());
  EXPECT_TRUE(field->text().startsWith(QStringLiteral("高尾山")));
  EXPECT_TRUE(errors.empty());
}

TEST_F(alignment_tab_test, PdfAndFilesFromTheTab) {
  open_tab();
  QTemporaryDir dir;
  const auto read = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  EXPECT_TRUE(window->suggested_file(export_kind::pdf)
                  .endsWith(QStringLiteral("山にかかる日・月 富士山 2027年 — 池袋.pdf")));
  const QString pdf = dir.filePath(QStringLiteral("align.pdf"));
  ASSERT_TRUE(window->export_to(export_kind::pdf, pdf));
  const QByteArray bytes = read(pdf);
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // The list and the picture on one A4 page.
  EXPECT_EQ(
      QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))),
      1);
  const struct {
    export_kind kind;
    documents::file_format format;
  } writers[] = {{export_kind::csv, documents::file_format::csv},
                 {export_kind::ics, documents::file_format::ics}};
  for (const auto& w : writers) {
    const QString path = dir.filePath(QStringLiteral("align.") + QString::number(int(w.kind)));
    ASSERT_TRUE(window->export_to(w.kind, path));
    EXPECT_EQ(read(path).toStdString(), window->view().alignment_bytes(w.format));
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tovalin::gui::testing
