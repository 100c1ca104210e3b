#include "gui/page_painting.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace tovalin::gui {

QByteArray a4_pdf(const QString& title, const std::function<void(QPagedPaintDevice&)>& paint) {
  return a4_pdf(title, QPageLayout::Portrait, paint);
}

QByteArray a4_pdf(const QString& title, QPageLayout::Orientation orientation,
                  const std::function<void(QPagedPaintDevice&)>& paint) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(9, 9, 9, 8),
                                     QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("Tovalin"));
    writer.setTitle(title);
    paint(writer);
  }
  return bytes;
}

}  // namespace tovalin::gui
