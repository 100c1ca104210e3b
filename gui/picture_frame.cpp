/*
 * Lays out a square drawing with its title, orientation and further texts, and supplies the widget
 * and the read-only table that go with such pictures. A picture_frame_view subclass calls
 * picture_changed after its picture changes; the repaint this requests reaches paintEvent, which
 * hands paint_picture the area inside the margin. paint_picture_frame works on whatever painter it
 * is given: it settles the layout and leaves the drawing to a callback, which gets the scale and
 * the square.
 */
#include "gui/picture_frame.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPen>
#include <QTableWidget>
#include <algorithm>

#include "gui/qt_text.h"

namespace tovalin::gui {

QColor colour_of(const std::string& hex) {
  return QColor(QString::fromStdString(hex));
}

void paint_picture_frame(
    QPainter& p, const QRectF& area, const picture_frame_texts& texts, double extent,
    const QFont& font, const QColor& ink,
    const std::function<void(const picture_scale&, const QRectF&)>& paint_square) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QFont bold = font;
  bold.setBold(true);
  const double line = QFontMetricsF(font, p.device()).height();
  p.setPen(ink);
  p.setFont(bold);
  p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
             text_of(texts.title));
  p.setFont(font);
  const QRectF room = area.adjusted(0, line * 1.4, 0, 0);
  // The height kept for texts under a narrow picture: 3 texts with least_lines 5 reserve 5 * 1.2 +
  // 1.5 = 7.5 lines, the same as 5 texts would.
  const double text_room =
      line * (static_cast<double>(std::max(texts.lines.size(), texts.least_lines)) * 1.2 + 1.5);
  const bool wide = room.width() > room.height() * 1.3;
  // A wide area gives up one line of height for the orientation and 40% of its width for the
  // texts. The 0 keeps a tiny area from giving a negative side.
  const double side =
      std::max(0.0, wide ? std::min(room.height() - line, room.width() * 0.6)
                         : std::min(room.width(), room.height() - text_room - line));
  const QRectF square(room.left(), room.top(), side, side);
  // The matching restore drops the clip and whatever the callback set on the painter; the
  // orientation below the square would be cut off otherwise.
  p.save();
  p.setClipRect(square);
  // extent spans half the square, so it must not be 0: a side of 300 and an extent of 1.5 give 100
  // per unit.
  paint_square(picture_scale{square.center(), side / (2 * extent)}, square);
  p.restore();
  p.setPen(QPen(ink, 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawRect(square);
  p.drawText(QRectF(square.left(), square.bottom(), side, line), Qt::AlignLeft | Qt::AlignVCenter,
             text_of(texts.orientation));
  double y = wide ? room.top() : square.bottom() + line * 1.5;
  const double x = wide ? square.right() + line : room.left();
  for (const std::string& text : texts.lines) {
    p.drawText(QRectF(x, y, room.right() - x, line), Qt::AlignLeft | Qt::AlignVCenter,
               text_of(text));
    y += line * 1.2;
  }
  p.restore();
}

picture_frame_view::picture_frame_view(const QString& object_name, QSize hint, QWidget* parent)
    : QWidget(parent), hint_(hint) {
  setObjectName(object_name);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void picture_frame_view::picture_changed(const std::string* title) {
  setAccessibleName(title != nullptr ? text_of(*title) : QString());
  update();
}

void picture_frame_view::paintEvent(QPaintEvent* /*event*/) {
  if (!has_picture()) return;
  QPainter painter(this);
  const double margin = fontMetrics().height() * 0.5;
  paint_picture(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin));
}

QTableWidget* new_picture_list(const QString& object_name, const QString& accessible_name,
                               const QStringList& headings, QWidget* parent) {
  auto* list = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  list->setObjectName(object_name);
  list->setAccessibleName(accessible_name);
  list->setHorizontalHeaderLabels(headings);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setHighlightSections(false);
  return list;
}

int chosen_row(const QTableWidget& list) {
  const QList<QTableWidgetSelectionRange> ranges = list.selectedRanges();
  return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

}  // namespace tovalin::gui
