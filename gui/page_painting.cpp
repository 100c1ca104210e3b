/*
 * Sets up A4 pages painted in units of 96 per inch whatever the device's resolution, and runs a
 * caller's paint function on an in-memory QPdfWriter, whose bytes then go through searchable_pdf.
 */
#include "gui/page_painting.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include "gui/pdf_text.h"

namespace tovalin::gui {

QPageLayout a4_page_layout(QPageLayout::Orientation orientation) {
  const QMarginsF margins(page_side_margin_mm, page_side_margin_mm, page_side_margin_mm,
                          page_foot_margin_mm);
  return QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter);
}

page_canvas::page_canvas(QPagedPaintDevice& device) : painter(&device) {
  // At 600 dpi the scale is 600 / 96 = 6.25; dividing the device's size by it below gives the page
  // in the same units.
  const double scale = device.logicalDpiX() / page_dpi;
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing);
  page = QRectF(0, 0, device.width() / scale, device.height() / scale);
}

QByteArray a4_pdf(const QString& title, const std::function<void(QPagedPaintDevice&)>& paint,
                  const QString& subject) {
  return a4_pdf(title, QPageLayout::Portrait, paint, subject);
}

QByteArray a4_pdf(const QString& title, QPageLayout::Orientation orientation,
                  const std::function<void(QPagedPaintDevice&)>& paint, const QString& subject) {
  QByteArray bytes;
  {
    // The inner block destroys the writer, then the buffer, before bytes is read; a painter that
    // paint opens on the writer must have ended by then.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(a4_page_layout(orientation));
    writer.setCreator(QStringLiteral("Tovalin"));
    writer.setTitle(title);
    paint(writer);
  }
  return searchable_pdf(bytes, subject);
}

}  // namespace tovalin::gui
