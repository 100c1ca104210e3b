// What a reader gets out of each printed PDF: its text as drawn (pdftotext,
// poppler-utils), never a Kangxi radical for 日, 月 or 木; its fonts as
// subsets; its title and its site.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>

#include "gui/almanac_pages.h"
#include "gui/almanac_window.h"
#include "gui/eclipse_pages.h"
#include "gui/koyomi_pages.h"
#include "gui/page_painting.h"
#include "gui/pdf_text.h"

namespace tovalin::gui::testing {
namespace {

// A poppler tool's output for the PDF; empty when it fails.
QString poppler(const char* tool, const QByteArray& pdf, QStringList arguments) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
  file.close();
  QProcess process;
  arguments << path;
  if (QString::fromLatin1(tool) == QStringLiteral("pdftotext")) arguments << QStringLiteral("-");
  process.start(QString::fromLatin1(tool), arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString without_spaces(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// Code points no page draws but Qt's reverse map would write.
bool stands_for_another(char32_t c) {
  return (c >= 0x2E80 && c < 0x2FE0) || (c >= 0xF900 && c < 0xFB00) || c == 0xAD ||
         (c >= 0x300 && c < 0x370);
}

// Every expected text appears as drawn, and nothing stands for another
// character.
void expect_text_as_drawn(const QByteArray& pdf, const std::vector<std::string>& expected) {
  const QString text = poppler("pdftotext", pdf, {QStringLiteral("-raw")});
  ASSERT_FALSE(text.isEmpty());
  for (const char32_t c : text.toStdU32String()) {
    EXPECT_FALSE(stands_for_another(c)) << std::hex << static_cast<unsigned>(c);
  }
  const QString flat = without_spaces(text);
  for (const std::string& s : expected) {
    EXPECT_TRUE(flat.contains(without_spaces(QString::fromStdString(s)))) << s;
  }
}

TEST(pdf_text, DrawnCharactersOfAliasedCodePoints) {
  const std::pair<char32_t, char32_t> cases[] = {
      {0x2F47, U'日'}, {0x2F49, U'月'}, {0x2F4A, U'木'}, {0x2F00, U'一'},
      {0x2FD5, U'龠'}, {0x2ED1, U'長'}, {0x2EC4, U'西'}, {0xAD, U'−'},
      {0x336, U'—'},   {U'日', U'日'},  {U'A', U'A'},    {0x3000, 0x3000}};
  for (const auto& [written, drawn] : cases) {
    EXPECT_EQ(drawn_character(written), drawn) << std::hex << static_cast<unsigned>(written);
  }
}

TEST(pdf_text, ALineOfJapaneseExtractsAsDrawnWithSubsetFontsTitleAndSubject) {
  const QString line = QStringLiteral("日曜日 月曜日 木曜日 長月 西 黄 −5 — 鎌倉市 2027年1月");
  const QByteArray pdf = a4_pdf(
      QStringLiteral("暦 2027年1月 — 鎌倉市"),
      [&](QPagedPaintDevice& device) {
        page_canvas canvas(device);
        canvas.painter.setFont(page_font(text_points));
        canvas.painter.drawText(QPointF(20, 40), line);
      },
      QStringLiteral("鎌倉市"));
  EXPECT_EQ(poppler("pdftotext", pdf, {}).trimmed(), line);
  const QString fonts = poppler("pdffonts", pdf, {});
  const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(rows.isEmpty()) << fonts.toStdString();
  for (const QString& row : rows) {
    // Name as a subset (ABCDEF+), then emb, sub, uni all "yes".
    EXPECT_TRUE(
        row.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+ .* yes yes yes "))))
        << row.toStdString();
  }
  const QString info = poppler("pdfinfo", pdf, {});
  EXPECT_TRUE(info.contains(QStringLiteral("Title:           暦 2027年1月 — 鎌倉市")))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Subject:         鎌倉市"))) << info.toStdString();
}

TEST(pdf_text, APdfNotAsQtWritesItComesBackUnchanged) {
  for (const QByteArray& odd :
       {QByteArray(), QByteArray("%PDF-1.4\nstartxref\n99\n%%EOF\n"), QByteArray("not a pdf")}) {
    EXPECT_EQ(searchable_pdf(odd, QStringLiteral("x")), odd);
  }
}

class pdf_pages_test : public ::testing::Test {
 protected:
  void SetUp() override { QSettings(QStringLiteral("Tovalin"), QStringLiteral("almanac")).clear(); }
  void TearDown() override {
    QSettings(QStringLiteral("Tovalin"), QStringLiteral("almanac")).clear();
  }
  TDateTime now = encode_date_time(2027, 1, 10, 12, 0, 0);
  almanac_browser view{{{{"鎌倉市", 35.3192, 139.5467}, ""}}, 0, {}, [this] { return now; }};
};

TEST_F(pdf_pages_test, AlmanacMonthKoyomiAndEclipsesExtractAsDrawn) {
  const printed_almanac month = printed_almanac_of(view, almanac_span::month);
  std::vector<std::string> expected{month.pages.front().title};
  for (const almanac_row& row : month.pages.front().rows) {
    expected.push_back(row.date_text);
  }
  expect_text_as_drawn(almanac_pdf(month), expected);

  const almanac_koyomi& koyomi = view.koyomi();
  expected = {koyomi.title};
  for (const documents::koyomi_section& s : koyomi.sections) {
    expected.push_back(s.title);
    for (const auto& row : s.rows) {
      for (const std::string& cell : row) expected.push_back(cell);
    }
  }
  expect_text_as_drawn(koyomi_pdf(koyomi), expected);

  const almanac_eclipses& eclipses = view.eclipses();
  expected = {eclipses.title};
  for (const almanac_eclipse& e : eclipses.eclipses) {
    expected.push_back(e.kind);
  }
  expect_text_as_drawn(eclipses_pdf(eclipses, "鎌倉市"), expected);
}

int pages_of(const QByteArray& pdf) {
  return static_cast<int>(
      QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The smallest type of the PDF, points: the word boxes' heights (a face's
// ascent and descent together are its size for IPAexGothic).
double smallest_type(const QByteArray& pdf) {
  const QString boxes = poppler("pdftotext", pdf, {QStringLiteral("-bbox")});
  static const QRegularExpression word(
      QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\""));
  double smallest = 1e9;
  for (auto it = word.globalMatch(boxes); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    smallest = std::min(smallest, m.captured(2).toDouble() - m.captured(1).toDouble());
  }
  return smallest;
}

// A year's 暦要項 is one A4 page, as the manual says, in years with many
// rows (2029 and 2038: seven eclipses; 2033: a leap month), nothing below
// 7 pt; so are a year's eclipses at the site when they are four or fewer
// (most years).
TEST_F(pdf_pages_test, AYearsKoyomiIsOnePageAndSoAreFourEclipses) {
  for (const int year : {2026, 2029, 2033, 2038}) {
    view.show_month({year, 1});
    const QByteArray koyomi = koyomi_pdf(view.koyomi());
    EXPECT_EQ(pages_of(koyomi), 1) << year;
    EXPECT_GE(smallest_type(koyomi), 6.99) << year;
    const QByteArray eclipses = eclipses_pdf(view.eclipses(), "鎌倉市");
    if (view.eclipses().eclipses.size() <= 4) {
      EXPECT_EQ(pages_of(eclipses), 1) << year;
    }
    EXPECT_GE(smallest_type(eclipses), 6.99) << year;
  }
}

// The window's files say what and when; its wall calendar is one page a
// month in the week asked for.
TEST_F(pdf_pages_test, TheWindowsFilesAndItsCalendar) {
  almanac_window window(std::move(view), [](const std::string&) {});
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"));
  ASSERT_NE(tabs, nullptr);
  const auto name = [&](export_kind kind) {
    return QFileInfo(window.suggested_file(kind)).fileName();
  };
  EXPECT_EQ(name(export_kind::pdf), QStringLiteral("暦 2027年1月 — 鎌倉市.pdf"));
  EXPECT_EQ(name(export_kind::csv), QStringLiteral("暦 2027年1月 — 鎌倉市.csv"));
  EXPECT_EQ(name(export_kind::calendar), QStringLiteral("カレンダー 2027年1月 — 鎌倉市.pdf"));
  tabs->setCurrentIndex(1);  // the chart: the year
  EXPECT_EQ(name(export_kind::pdf), QStringLiteral("暦 2027年 — 鎌倉市.pdf"));
  EXPECT_EQ(name(export_kind::calendar), QStringLiteral("カレンダー 2027年 — 鎌倉市.pdf"));
  EXPECT_EQ(window.calendar_pages().size(), 12u);
  tabs->setCurrentIndex(2);
  EXPECT_EQ(name(export_kind::pdf), QStringLiteral("暦要項 2027年.pdf"));

  tabs->setCurrentIndex(0);
  window.set_calendar_monday_first(true);
  const std::vector<almanac::calendar_page> month = window.calendar_pages();
  ASSERT_EQ(month.size(), 1u);
  EXPECT_EQ(month.front().first_weekday, almanac::week_start::monday);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("cal.pdf"));
  ASSERT_TRUE(window.export_to(export_kind::calendar, path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pdf = file.readAll();
  EXPECT_EQ(pages_of(pdf), 1);
  EXPECT_GE(smallest_type(pdf), 8.99);
  EXPECT_TRUE(
      poppler("pdfinfo", pdf, {}).contains(QStringLiteral("カレンダー 2027年1月 — 鎌倉市")));
  // January 2027 from Monday: the heads 月 ... 日, the 1st under 金.
  const QString text = poppler("pdftotext", pdf, {QStringLiteral("-layout")});
  EXPECT_TRUE(
      text.contains(QRegularExpression(QStringLiteral("月\\s+火\\s+水\\s+木\\s+金\\s+土\\s+日"))))
      << text.toStdString();

  // The eclipses' tab opens on the next eclipse seen from the site that is
  // not penumbral (2028-07-07 from 鎌倉 after January 2027), and its file
  // names that year.
  tabs->setCurrentIndex(3);
  EXPECT_EQ(name(export_kind::pdf), QStringLiteral("日食・月食 2028年 — 鎌倉市.pdf"));
}

}  // namespace
}  // namespace tovalin::gui::testing
