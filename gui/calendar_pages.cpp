/*
 * Lays out wall-calendar months on a paged device and wraps the result as a PDF. calendar_pdf
 * passes paint_calendar to a4_pdf as the painting step; paint_calendar opens one canvas and runs
 * paint_month once per page on the same painter. paint_month turns the almanac month into a
 * calendar_sheet, fixes the title at the top and the footer at the bottom, and divides what lies
 * between into week rows. A running y carries the used height from block to block, so the drawing
 * order is also the layout.
 */
#include "gui/calendar_pages.h"

#include <QPagedPaintDevice>

#include "documents/calendar_sheet.h"
#include "documents/figure_text.h"
#include "gui/page_painting.h"

namespace tovalin::gui {

namespace {

const QColor holiday_ink(0xc0, 0x00, 0x00);
const QColor saturday_ink(0x00, 0x40, 0xc0);
const QColor empty_fill(0xf4, 0xf4, 0xf4);
const QColor head_fill(0xee, 0xee, 0xee);

// Tints other than holiday and saturday fall through to the ordinary ink.
QColor ink_of(documents::day_tint tint) {
  return tint == documents::day_tint::holiday    ? holiday_ink
         : tint == documents::day_tint::saturday ? saturday_ink
                                                 : ink;
}

constexpr double date_points = 18;
constexpr double month_points = 20;
constexpr double head_points = 10;
constexpr double pad = 4;  // pixels inside a cell

void paint_cell(QPainter& p, const QRectF& box, const documents::calendar_cell& c) {
  // The side margin is the full pad, top and bottom half of it: a box of 100 by 120 leaves an
  // inner area of 92 by 116.
  const QRectF inner = box.adjusted(pad, pad / 2, -pad, -pad / 2);
  const QFont date_font = page_font(date_points, true);
  const QFont small = page_font(calendar_points);
  p.setPen(ink_of(c.tint));
  p.setFont(date_font);
  const double date_height = QFontMetricsF(date_font).height();
  p.drawText(QRectF(inner.left(), inner.top(), inner.width(), date_height),
             Qt::AlignLeft | Qt::AlignVCenter, text_of(c.date));
  p.setPen(ink);
  p.setFont(small);
  // Shares the date's row: the same rectangle, aligned right instead of left, so it adds nothing
  // to the height.
  p.drawText(QRectF(inner.left(), inner.top(), inner.width(), date_height),
             Qt::AlignRight | Qt::AlignVCenter, text_of(c.lunisolar));
  double y = inner.top() + date_height;
  // The order is a priority. An empty line takes no height, and once y reaches the bottom of the
  // cell the remaining lines are dropped, so the note is the first to go. Holding pointers rather
  // than copies lets the pen be chosen by asking whether the line is the holiday field itself.
  for (const std::string* line : {&c.holiday, &c.rokuyo, &c.phase, &c.note}) {
    if (line->empty() || y >= inner.bottom()) continue;
    p.setPen(line == &c.holiday ? holiday_ink : ink);
    QString text = text_of(*line);
    // Names that do not fit one line go one to a line rather than broken.
    if (QFontMetricsF(small).horizontalAdvance(text) > inner.width()) {
      text.replace(QStringLiteral("・"), QStringLiteral("\n"));
    }
    // A text split above takes several lines, so y advances by the height draw_block reports, not
    // by a fixed line height.
    y += draw_block(p, QRectF(inner.left(), y, inner.width(), inner.bottom() - y), small, text);
  }
}

void paint_month(QPainter& p, const QRectF& page, const almanac::calendar_page& month) {
  const documents::calendar_sheet s = documents::calendar_sheet_of(month);
  const QFont small = page_font(calendar_points);
  p.setPen(ink);
  double y = page.top();
  y += draw_block(p, QRectF(page.left(), y, page.width(), page.height()),
                  page_font(month_points, true), text_of(s.title));
  y += draw_block(p, QRectF(page.left(), y, page.width(), page.height()), small,
                  text_of(s.site_line));
  y += 6;
  // The footer first, from the bottom up, so that the grid takes the rest.
  QString footer;
  for (const std::string& line : s.sun_lines) {
    footer += (footer.isEmpty() ? QString() : QStringLiteral("　")) + text_of(line);
  }
  footer += QLatin1Char('\n') + text_of(s.notes);
  p.setFont(small);
  // boundingRect measures with the painter's current font, so the small font has to be set before
  // this. Only the height of the result is used; the rectangle's top of 0 is arbitrary.
  const QRectF footer_used =
      p.boundingRect(QRectF(page.left(), 0, page.width(), page.height()),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, footer);
  const double footer_top = page.bottom() - footer_used.height();
  draw_block(p, QRectF(page.left(), footer_top, page.width(), footer_used.height()), small, footer);

  const double width = page.width() / 7;
  const double head_height = QFontMetricsF(page_font(head_points)).height() + 6;
  p.setFont(page_font(head_points, true));
  for (int column = 0; column < 7; ++column) {
    const QRectF box(page.left() + column * width, y, width, head_height);
    p.fillRect(box, head_fill);
    p.setPen(ink_of(s.weekday_tints[static_cast<std::size_t>(column)]));
    p.drawText(box, Qt::AlignCenter, text_of(s.weekdays[static_cast<std::size_t>(column)]));
  }
  y += head_height;
  // The rows share what is left between the weekday heads and a 6 pixel gap above the footer: with
  // footer_top 1006, y 100 and 5 weeks, each row is (1006 - 6 - 100) / 5 = 180 high.
  const double height = (footer_top - 6 - y) / s.weeks;
  for (int row = 0; row < s.weeks; ++row) {
    for (int column = 0; column < 7; ++column) {
      // Every slot is filled grey first; the sheet's cells then paint white over theirs, so slots
      // without a cell stay grey.
      p.fillRect(QRectF(page.left() + column * width, y + row * height, width, height), empty_fill);
    }
  }
  for (const documents::calendar_cell& c : s.cells) {
    const QRectF box(page.left() + c.column * width, y + c.row * height, width, height);
    p.fillRect(box, Qt::white);
    paint_cell(p, box, c);
  }
  // The rules come last because the cell fills would otherwise cover them. Here y is the top of
  // the first week, so the verticals start head_height higher to take in the weekday heads, whose
  // upper edge gets its own line at the end.
  p.setPen(QPen(rule, 1));
  for (int row = 0; row <= s.weeks; ++row) {
    p.drawLine(QPointF(page.left(), y + row * height), QPointF(page.right(), y + row * height));
  }
  for (int column = 0; column <= 7; ++column) {
    const double x = page.left() + column * width;
    p.drawLine(QPointF(x, y - head_height), QPointF(x, y + s.weeks * height));
  }
  p.drawLine(QPointF(page.left(), y - head_height), QPointF(page.right(), y - head_height));
}

}  // namespace

std::string calendar_document_title(std::span<const almanac::calendar_page> months) {
  if (months.empty()) return "カレンダー";
  if (months.size() == 1) return documents::calendar_title(months.front());
  // Year and site are read from the first month alone, so the months passed are expected to share
  // both.
  return "カレンダー " + std::to_string(months.front().year) + "年 — " +
         documents::site_title(months.front().where, documents::language::ja);
}

void paint_calendar(QPagedPaintDevice& device, std::span<const almanac::calendar_page> months) {
  page_canvas canvas(device);
  bool first = true;
  for (const almanac::calendar_page& month : months) {
    // The device already stands on its first page, so a new one is started only before the second
    // and later months; this leaves no blank page at either end.
    if (!first) device.newPage();
    first = false;
    paint_month(canvas.painter, canvas.page, month);
  }
}

QByteArray calendar_pdf(std::span<const almanac::calendar_page> months) {
  // front() on an empty span is undefined, hence the separate branch with no subject.
  const QString site =
      months.empty()
          ? QString()
          : text_of(documents::site_title(months.front().where, documents::language::ja));
  return a4_pdf(
      text_of(calendar_document_title(months)),
      [&](QPagedPaintDevice& device) { paint_calendar(device, months); }, site);
}

}  // namespace tovalin::gui
