/*
 * Paints a list of alignments and, when there is one, the chosen picture onto a paged device, and
 * wraps the same painting as an A4 PDF. measure fixes the column widths once, from the headings
 * and the rows together, so the table keeps its shape from page to page. paint_alignments then
 * carries a running y down the page: the text blocks move it first, then the rows, then the
 * picture, and a new page sets it back to the top.
 */
#include "gui/alignment_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "gui/alignment_view.h"
#include "gui/page_painting.h"

namespace tovalin::gui {

namespace {

const QColor printed_near_miss(0x70, 0x70, 0x70);

struct list_layout {
  std::vector<double> widths;
  double row_height = 0;
};

// Widths are taken in bold, the headings' face, though the rows are printed plain. They are
// indexed by heading, so a row must not bring more cells than there are headings.
list_layout measure(const almanac_alignments& a) {
  const QFontMetricsF metrics(page_font(text_points, true));
  list_layout out;
  out.row_height = page_font(text_points).pixelSize() * 1.55;
  for (const char* h : alignment_headings())
    out.widths.push_back(metrics.horizontalAdvance(QString::fromUtf8(h)) + cell_padding * 2);
  for (const almanac_alignment& row : a.rows) {
    const std::vector<std::string> cells = alignment_cells(row);
    for (std::size_t c = 0; c < cells.size(); ++c)
      out.widths[c] =
          std::max(out.widths[c], metrics.horizontalAdvance(text_of(cells[c])) + cell_padding * 2);
  }
  return out;
}

// One row of the list at y: the headings when cells is empty.
void paint_row(QPainter& p, double left, double y, const list_layout& layout,
               const std::vector<std::string>& cells, bool heading, bool near_miss) {
  p.setFont(page_font(text_points, heading));
  p.setPen(near_miss ? printed_near_miss : ink);
  double x = left;
  for (std::size_t c = 0; c < layout.widths.size(); ++c) {
    // The heading flag makes the choice; without it cells needs an entry for each width.
    const QString text = heading ? QString::fromUtf8(alignment_headings()[c]) : text_of(cells[c]);
    const bool figure = !heading && c >= 4 && c <= 9;
    p.drawText(QRectF(x + cell_padding, y, layout.widths[c] - 2 * cell_padding, layout.row_height),
               (figure    ? Qt::AlignRight
                : heading ? Qt::AlignHCenter
                          : Qt::AlignLeft) |
                   Qt::AlignVCenter,
               text);
    x += layout.widths[c];
  }
  p.setPen(QPen(rule, 0.5));
  p.drawLine(QPointF(left, y + layout.row_height), QPointF(x, y + layout.row_height));
}

}  // namespace

void paint_alignments(QPagedPaintDevice& device, const almanac_alignments& a,
                      const std::optional<documents::align_picture>& picture) {
  page_canvas canvas(device);
  QPainter& p = canvas.painter;
  const QRectF page = canvas.page;
  p.setPen(ink);
  double y = page.top();
  // Draws one text at y, then moves y by the height draw_block returns plus the gap, so the calls
  // below must stay in reading order.
  const auto block = [&](const QFont& font, const std::string& text, double after) {
    y += draw_block(p, QRectF(page.left(), y, page.width(), page.bottom() - y), font,
                    text_of(text)) +
         after;
  };
  block(page_font(title_points, true), a.title, 6);
  block(page_font(text_points), a.summary, 2);
  for (const std::string& notice : a.notices) block(page_font(text_points, true), notice, 2);
  block(page_font(note_points), a.credit, 8);

  const list_layout layout = measure(a);
  paint_row(p, page.left(), y, layout, {}, true, false);
  y += layout.row_height;
  for (const almanac_alignment& row : a.rows) {
    // Tested before the row is painted, so that a row is not cut at the page's foot; the headings
    // come again with the widths measured above.
    if (y + layout.row_height > page.bottom()) {
      device.newPage();
      y = page.top();
      paint_row(p, page.left(), y, layout, {}, true, false);
      y += layout.row_height;
    }
    paint_row(p, page.left(), y, layout, alignment_cells(row), false, !row.aligned);
    y += layout.row_height;
  }
  if (!picture) return;
  // The picture across the page, its lines beside it.
  const double height = page.width() * 0.55;
  y += 16;
  // The picture is not split: a page 700 wide gives it a height of 385, and with less left it
  // moves whole to a new page.
  if (y + height > page.bottom()) {
    device.newPage();
    y = page.top();
  }
  paint_align_picture(p, QRectF(page.left(), y, page.width(), height), *picture,
                      page_font(text_points), ink);
}

QByteArray alignments_pdf(const almanac_alignments& a,
                          const std::optional<documents::align_picture>& picture,
                          const std::string& site) {
  return a4_pdf(
      text_of(a.title), [&](QPagedPaintDevice& device) { paint_alignments(device, a, picture); },
      QString::fromStdString(site));
}

}  // namespace tovalin::gui
