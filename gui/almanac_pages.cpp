/*
 * Lays out printed almanac pages: it splits a month's columns into groups that fit the paper, then
 * paints each group as a page with heading, notes and table, and a year chart last if there is
 * one. natural_widths is the common measure: column_groups uses it in the smallest type to decide
 * the split, table_font to pick the largest type that fits, and paint_table to share out the
 * width. The orientation and the page count come from the same split, so they follow the painting.
 * On a page the heading and the notes are painted first, and the table takes what is left between
 * them.
 */
#include "gui/almanac_pages.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "documents/figure_text.h"
#include "gui/almanac_table.h"
#include "gui/application.h"
#include "gui/moon_picture.h"
#include "gui/page_painting.h"
#include "gui/year_chart_view.h"

namespace tovalin::gui {

namespace {

// Title, site line and phases; returns the y below them.
double paint_heading(QPainter& p, const QRectF& page, const almanac_page& month) {
  // Each block is drawn at the y the last one left, so a text that wraps onto more lines pushes
  // down what follows.
  p.setPen(ink);
  double y = page.top();
  y += draw_block(p, QRectF(page.left(), y, page.width(), page.height()),
                  page_font(title_points, true), text_of(month.title));
  y += 4;
  y += draw_block(p, QRectF(page.left(), y, page.width(), page.height()), page_font(text_points),
                  text_of(month.site_line));
  y += 2;
  y += draw_block(p, QRectF(page.left(), y, page.width(), page.height()), page_font(text_points),
                  text_of(month.phases));
  return y + 8;
}

// The notes at the page's foot; returns their top.
double paint_notes(QPainter& p, const QRectF& page, const almanac_page& month) {
  QString text;
  for (const std::string& note : month.notes) text += (text.isEmpty() ? "" : "\n") + text_of(note);
  const QFont font = page_font(note_points);
  p.setFont(font);
  // Measured before it is placed, because the notes are set upward from the page's bottom. The
  // rectangle starts at 0 since just its height is used.
  const QRectF needed = p.boundingRect(QRectF(page.left(), 0, page.width(), page.height()),
                                       Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  const double top = page.bottom() - needed.height();
  p.setPen(ink);
  draw_block(p, QRectF(page.left(), top, page.width(), needed.height()), font, text);
  return top;
}

// The moon's picture: a square of this many times the type's pixel size,
// and the gap after it, pixels.
constexpr double picture_ems = 1.4;
constexpr double picture_gap = 3;

// Each column as wide as its widest text (bold, as today's row is set)
// and, for the moon, its picture.
std::vector<double> natural_widths(const std::vector<almanac_column>& columns,
                                   const almanac_page& month, const QFont& bold) {
  const QFontMetricsF metrics(bold);
  std::vector<double> widths;
  for (const almanac_column& column : columns) {
    double w = metrics.horizontalAdvance(text_of(column.heading));
    for (const almanac_row& row : month.rows) {
      w = std::max(w, metrics.horizontalAdvance(text_of(printed_cell_text(row, column))));
    }
    // The picture grows with the type: at 10 pixels it takes 14, and the gap brings the extra
    // width to 17.
    if (column.cell == almanac_cell::moon) w += bold.pixelSize() * picture_ems + picture_gap;
    // One cell_padding for both sides together; paint_cell takes half of it off at each end.
    widths.push_back(w + cell_padding);
  }
  return widths;
}

// No printed text is smaller than 7 pt: 10 whole pixels of 96 per inch.
constexpr int smallest_pixels = 10;
static_assert(smallest_pixels >= 7 * points_to_pixels, "printed text of at least 7 pt");

QFont bold_of(QFont font) {
  font.setBold(true);  // as the widest row, today's, is set
  return font;
}

// The table's type: the page's size, or the largest smaller one at which
// the columns fit the width (the padding does not shrink with the type).
QFont table_font(const std::vector<almanac_column>& columns, const almanac_page& month,
                 double width, bool bold) {
  QFont font = page_font(text_points, bold);
  // Steps down a pixel at a time and measures in bold even when a plain font is asked for, so
  // plain and bold cells share one size. It stops at smallest_pixels whether or not the columns
  // fit; column_groups has split them by that size.
  while (font.pixelSize() > smallest_pixels &&
         sum_of(natural_widths(columns, month, bold_of(font))) > width) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

// The columns of each page of a month: all of them when they fit the width
// in the smallest type; else the date and the weekday, then as many more
// as fit, page after page.
std::vector<std::vector<almanac_column>> column_groups(const std::vector<almanac_column>& columns,
                                                       const almanac_page& month, double width) {
  QFont smallest = page_font(text_points, true);
  smallest.setPixelSize(smallest_pixels);
  const std::vector<double> widths = natural_widths(columns, month, smallest);
  // Two columns or fewer are not split, as both would be repeated on each page anyway.
  if (sum_of(widths) <= width || columns.size() <= 2) return {columns};
  const std::size_t kept = 2;  // the date and the weekday on every page
  const double kept_width = widths[0] + widths[1];
  std::vector<std::vector<almanac_column>> groups;
  // Starting full makes the first column past the kept two open a group, so groups.back() below
  // has something to return.
  double used = width;  // full: the first column opens a group
  for (std::size_t c = kept; c < columns.size(); ++c) {
    // A group holding just the kept columns takes the next one even if it is too wide, so no page
    // is left without a column of its own. With a width of 100, kept columns of 20 and others of
    // 50, 40 and 30, the first group reaches 70; the 40 would make 110 and opens a second, which
    // ends at 90 with the 30.
    if (used + widths[c] > width && (groups.empty() || groups.back().size() > kept)) {
      groups.push_back({columns[0], columns[1]});
      used = kept_width;
    }
    groups.back().push_back(columns[c]);
    used += widths[c];
  }
  return groups;
}

void paint_cell(QPainter& p, const QRectF& cell, const almanac_row& row,
                const almanac_column& column) {
  QRectF text_room = cell.adjusted(cell_padding / 2, 0, -cell_padding / 2, 0);
  // A row without a moon age gets no picture, and its text keeps the whole cell.
  if (column.cell == almanac_cell::moon && !row.moon_age.empty()) {
    const double side = p.font().pixelSize() * picture_ems;
    paint_moon(p, QRectF(text_room.left(), cell.center().y() - side / 2, side, side),
               row.illuminated_fraction, row.bright_side);
    // The text starts past the picture, by the same side and gap that natural_widths allowed for.
    text_room.setLeft(text_room.left() + side + picture_gap);
  }
  const QColor colour = weekday_ink(row);
  // weekday_ink may return an invalid colour; such rows fall back to the common ink.
  p.setPen(takes_weekday_ink(column.cell) && colour.isValid() ? colour : ink);
  p.drawText(text_room, cell_alignment(column.cell), text_of(printed_cell_text(row, column)));
}

void paint_table(QPainter& p, const std::vector<almanac_column>& columns, const almanac_page& month,
                 const QRectF& room) {
  const QFont plain = table_font(columns, month, room.width(), false);
  const QFont bold = bold_of(plain);
  // One more than the month's rows, for the headings.
  const double rows = static_cast<double>(month.rows.size()) + 1;
  // Rows share the room evenly but stay within three times the type: 31 days and the headings in
  // 800 pixels get 25 each, under the limit of 30 for 10 pixel type. The height has no lower
  // limit.
  const double row_height = std::min(plain.pixelSize() * 3.0, room.height() / rows);
  // The natural widths stretched to the room's.
  std::vector<double> widths = natural_widths(columns, month, bold);
  // Natural widths of 400 in a room of 500 are multiplied by 1.25, so the table fills the page's
  // width. A factor below 1 squeezes a column too wide for the page.
  const double stretch = room.width() / sum_of(widths);
  for (double& w : widths) w *= stretch;
  double y = room.top();
  // Calls cell_painter for each column, rules a line under the row and moves y down. y is captured
  // by reference, so the shading below must be painted before the call, while y is still the row's
  // top.
  auto paint_row = [&](const auto& cell_painter) {
    double x = room.left();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      cell_painter(QRectF(x, y, widths[c], row_height), columns[c]);
      x += widths[c];
    }
    p.setPen(QPen(rule, 0.5));
    p.drawLine(QPointF(room.left(), y + row_height), QPointF(room.right(), y + row_height));
    y += row_height;
  };
  p.setFont(bold);
  paint_row([&](const QRectF& cell, const almanac_column& column) {
    p.setPen(ink);
    p.drawText(cell, Qt::AlignCenter, text_of(column.heading));
  });
  for (const almanac_row& row : month.rows) {
    const QColor shade = row_shade(row);
    // Filled across the whole row first, since cells painted earlier would be covered.
    if (shade.isValid()) p.fillRect(QRectF(room.left(), y, room.width(), row_height), shade);
    paint_row([&](const QRectF& cell, const almanac_column& column) {
      // Today's row is bold throughout; elsewhere just the phase cell is, on a day that has a
      // phase.
      p.setFont(row.today || (column.cell == almanac_cell::phase && row.phase) ? bold : plain);
      paint_cell(p, cell, row, column);
    });
  }
}

void paint_month_page(QPainter& p, const QRectF& page, const std::vector<almanac_column>& columns,
                      const almanac_page& month) {
  // The heading and the notes each report where they end, and the table gets the height between
  // them less a gap of 10. Longer notes therefore make the rows lower.
  const double top = paint_heading(p, page, month);
  const double notes_top = paint_notes(p, page, month);
  paint_table(p, columns, month, QRectF(page.left(), top, page.width(), notes_top - 10 - top));
}

void paint_chart_page(QPainter& p, const QRectF& page, const almanac_chart& chart,
                      const almanac_page& first) {
  p.setPen(ink);
  double y = page.top();
  y += draw_block(p, QRectF(page.left(), y, page.width(), page.height()),
                  page_font(title_points, true),
                  text_of(chart.title) + QStringLiteral(" 日の出・日の入と薄明、月相"));
  y += 4;
  y += draw_block(p, QRectF(page.left(), y, page.width(), page.height()), page_font(text_points),
                  text_of(first.site_line)) +
       10;
  // The chart is at most 1.15 times as high as it is wide, 805 on a page 700 wide, and lower when
  // the heading leaves less.
  const double height = std::min(page.bottom() - y, page.width() * 1.15);
  paint_year_chart(p, QRectF(page.left(), y, page.width(), height), chart, page_font(text_points),
                   ink);
}

}  // namespace

printed_almanac printed_almanac_of(almanac_browser& view, almanac_span span) {
  printed_almanac a;
  a.columns = view.table_columns();
  a.pages = view.pages(span);
  // The chart's presence also decides the PDF's title and adds a page to the count.
  if (span == almanac_span::year) a.chart = view.chart();
  a.site = documents::site_title(view.site(), documents::language::ja);
  return a;
}

bool wants_landscape(const printed_almanac& almanac) {
  // One month that has to be split in portrait turns the whole printout, not just its own pages.
  for (const almanac_page& month : almanac.pages) {
    if (column_groups(almanac.columns, month, a4_paint_width(QPageLayout::Portrait)).size() > 1)
      return true;
  }
  return false;
}

QPageLayout::Orientation orientation_of(const printed_almanac& almanac) {
  return wants_landscape(almanac) ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Repeats the split that paint_almanac makes, for A4 in the chosen orientation. A device with
// another paint width may divide the columns differently.
int page_count(const printed_almanac& almanac) {
  const double width = a4_paint_width(orientation_of(almanac));
  int count = almanac.chart ? 1 : 0;
  for (const almanac_page& month : almanac.pages) {
    count += static_cast<int>(column_groups(almanac.columns, month, width).size());
  }
  return count;
}

void paint_almanac(QPagedPaintDevice& device, const printed_almanac& almanac) {
  page_canvas canvas(device);
  QPainter& painter = canvas.painter;
  const QRectF page = canvas.page;
  bool first = true;
  for (const almanac_page& month : almanac.pages) {
    for (const std::vector<almanac_column>& columns :
         column_groups(almanac.columns, month, page.width())) {
      // The device is already on its first page, so a new one is asked for before each page but
      // the first; asking afterwards would leave a blank page at the end.
      if (!first) device.newPage();
      first = false;
      paint_month_page(painter, page, columns, month);
    }
  }
  // The chart page borrows its site line from the first month, so it needs at least one.
  if (almanac.chart && !almanac.pages.empty()) {
    if (!first) device.newPage();
    paint_chart_page(painter, page, *almanac.chart, almanac.pages.front());
  }
}

QByteArray almanac_pdf(const printed_almanac& almanac) {
  // A year's document is titled by its year, a month's by its month.
  const QString title = almanac.chart           ? text_of(almanac.chart->title)
                        : almanac.pages.empty() ? QString()
                                                : text_of(almanac.pages.front().title);
  // The orientation goes to the writer before painting, because paint_almanac splits the columns
  // by the width the device then has.
  return a4_pdf(
      title, orientation_of(almanac),
      [&](QPagedPaintDevice& device) { paint_almanac(device, almanac); },
      QString::fromStdString(almanac.site));
}

}  // namespace tovalin::gui
