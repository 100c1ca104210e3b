/*
 * Prints a year's eclipses: title, table, then pictures in two columns, with y tracking how far
 * down the page the drawing has come. eclipses_pdf gives paint_eclipses to a4_pdf as its painting
 * step; the pictures come from paint_eclipse_picture, which the window's view uses too.
 */
#include "gui/eclipse_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "gui/eclipse_view.h"
#include "gui/page_painting.h"

namespace tovalin::gui {

namespace {

// The list as a table: heading row, then one row per eclipse; returns the
// height it took.
double paint_list(QPainter& p, const QRectF& room, const almanac_eclipses& eclipses) {
  const QFont plain = page_font(text_points);
  const QFont bold = page_font(text_points, true);
  const double row_height = plain.pixelSize() * 1.55;
  const char* headings[] = {"日付", "種類", "始め", "最大", "終わり", "この地点"};
  std::vector<std::vector<QString>> rows{{}};
  for (const char* h : headings) rows[0].push_back(QString::fromUtf8(h));
  for (const almanac_eclipse& e : eclipses.eclipses)
    rows.push_back({text_of(e.date_text), text_of(e.kind), text_of(e.begins), text_of(e.maximum),
                    text_of(e.ends), text_of(e.visible_text)});
  std::vector<double> widths(rows[0].size(), 0);
  // Measured in bold for all rows, since the heading row is bold and shares its columns with the
  // plain ones.
  const QFontMetricsF metrics(bold);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], metrics.horizontalAdvance(row[c]) + cell_padding * 2);
  double y = room.top();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    p.setFont(r == 0 ? bold : plain);
    p.setPen(ink);
    double x = room.left();
    for (std::size_t c = 0; c < widths.size(); ++c) {
      // Columns 2 to 4, the three times, are centred; the other columns are left-aligned below
      // their centred headings.
      p.drawText(
          QRectF(x + cell_padding, y, widths[c] - 2 * cell_padding, row_height),
          (r == 0 || (c >= 2 && c <= 4) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
          rows[r][c]);
      x += widths[c];
    }
    p.setPen(QPen(rule, 0.5));
    p.drawLine(QPointF(room.left(), y + row_height), QPointF(x, y + row_height));
    y += row_height;
  }
  return y - room.top();
}

}  // namespace

void paint_eclipses(QPagedPaintDevice& device, const almanac_eclipses& eclipses) {
  page_canvas canvas(device);
  QPainter& painter = canvas.painter;
  const QRectF page = canvas.page;
  painter.setPen(ink);
  double y = page.top();
  y += draw_block(painter, page, page_font(title_points, true), text_of(eclipses.title)) + 10;
  y += paint_list(painter, QRectF(page.left(), y, page.width(), page.bottom() - y), eclipses) + 20;
  // Two pictures across, each a square over its lines: a year on one page.
  const double gap = 16;
  const double width = (page.width() - gap) / 2;
  // With a page 716 wide and a text size of 12 pixels, each picture is (716 - 16) / 2 = 350 wide
  // and 350 * 0.7 + 12 * 14 = 413 high.
  const double height = width * 0.7 + page_font(text_points).pixelSize() * 14;
  int column = 0;
  for (const almanac_eclipse& e : eclipses.eclipses) {
    // Tested only at the left column, so a pair is never split between pages.
    if (column == 0 && y + height > page.bottom()) {
      device.newPage();
      y = page.top();
    }
    const QRectF box(page.left() + column * (width + gap), y, width, height);
    paint_eclipse_picture(painter, box, e.picture, page_font(text_points), ink);
    // Flips between 0 and 1; y moves down only once the right-hand picture is done, so the next
    // one starts a new row.
    column = 1 - column;
    if (column == 0) y += height + gap;
  }
}

QByteArray eclipses_pdf(const almanac_eclipses& eclipses, const std::string& site) {
  return a4_pdf(
      text_of(eclipses.title), [&](QPagedPaintDevice& device) { paint_eclipses(device, eclipses); },
      QString::fromStdString(site));
}

}  // namespace tovalin::gui
