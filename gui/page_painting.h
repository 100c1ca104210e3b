#pragma once
// What every printed page of the almanac window shares: its unit of length,
// type sizes, inks and fonts, and wrapped text.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/qt_text.h"

class QPagedPaintDevice;

namespace tovalin::gui {

// Lengths on a page are in pixels of 96 per inch: A4 is 793.7 x 1122.5.
constexpr double page_dpi = 96;
constexpr double points_to_pixels = page_dpi / 72;
constexpr double text_points = 8.6;  // as the printed HTML page
constexpr double title_points = 14;
constexpr double note_points = 7.5;  // 10 whole pixels: at least 7 pt
constexpr double cell_padding = 7;   // pixels, both sides of a cell together

// The almanac's figures, on screen and on paper: a Gothic face whose digits
// share one width (fonts-ipaexfont-gothic).
inline constexpr const char* figure_font_family = "IPAexGothic";

inline const QColor ink(0x11, 0x11, 0x11);
inline const QColor rule(0xb8, 0xbc, 0xc6);

inline QFont page_font(double points, bool bold = false) {
  QFont font(QString::fromUtf8(figure_font_family));
  // Whole pixels, rounded down: the measured columns never outgrow the page.
  font.setPixelSize(std::max(1, static_cast<int>(points * points_to_pixels)));
  font.setBold(bold);
  // The outlines' own advances, as the PDF sets the text: a screen's hinted
  // ones would measure small type narrower.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Draws wrapped text from the top of `room`; returns the height it took.
inline double draw_block(QPainter& p, const QRectF& room, const QFont& font, const QString& text) {
  if (text.isEmpty()) return 0;
  p.setFont(font);
  const QRectF used = p.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  p.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return used.height();
}

// The sum of column widths, pixels.
inline double sum_of(const std::vector<double>& widths) {
  double total = 0;
  for (const double w : widths) total += w;
  return total;
}

// Every printed page, to a PDF or a printer: A4, margins 9 mm on three
// sides and 8 mm at the foot.
inline constexpr double a4_short_side_mm = 210;
inline constexpr double a4_long_side_mm = 297;
inline constexpr double page_side_margin_mm = 9;
inline constexpr double page_foot_margin_mm = 8;
QPageLayout a4_page_layout(QPageLayout::Orientation orientation);

// The paint area's width within those margins, pixels.
constexpr double a4_paint_width(QPageLayout::Orientation orientation) {
  const double paper_mm =
      orientation == QPageLayout::Landscape ? a4_long_side_mm : a4_short_side_mm;
  return (paper_mm - 2 * page_side_margin_mm) / 25.4 * page_dpi;
}

// A painter on a page device that draws in the page's pixels (page_dpi),
// antialiased, and the paint area in those pixels, origin at its top left.
class page_canvas {
 public:
  explicit page_canvas(QPagedPaintDevice& device);
  QPainter painter;
  QRectF page;
};

// A PDF of A4 pages (a4_page_layout), 600 dpi, painted by `paint` from its
// first page on: titled, with the site (when there is one) as its subject,
// its fonts embedded as subsets and its text the characters drawn
// (searchable_pdf).
QByteArray a4_pdf(const QString& title, const std::function<void(QPagedPaintDevice&)>& paint,
                  const QString& subject = QString());
QByteArray a4_pdf(const QString& title, QPageLayout::Orientation orientation,
                  const std::function<void(QPagedPaintDevice&)>& paint,
                  const QString& subject = QString());

}  // namespace tovalin::gui
