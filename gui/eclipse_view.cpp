#include "gui/eclipse_view.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPolygonF>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "gui/qt_text.h"

namespace tovalin::gui {

namespace {

const QColor sky_fill(0xdc, 0xe8, 0xf6);
const QColor sun_fill(0xf6, 0xc4, 0x45);
const QColor sun_edge(0xb0, 0x7d, 0x12);
const QColor moon_fill(0x2b, 0x30, 0x40);
const QColor penumbra_fill(0xd8, 0xdb, 0xe2);
const QColor umbra_fill(0x6b, 0x6f, 0x80);
const QColor path_ink(0xb0, 0x5a, 0x12);
const QColor hidden_ink(0x8a, 0x8f, 0x9c);

// Where a picture's circles go: (0, 0) at the square's centre, `extent`
// at its edge.
struct picture_scale {
  QPointF centre;
  double per_unit = 1;

  QPointF at(double x, double y) const { return centre + QPointF(x, y) * per_unit; }
  QRectF box(const documents::picture_circle& c) const {
    const double r = c.radius * per_unit;
    return {at(c.x, c.y) - QPointF(r, r), QSizeF(2 * r, 2 * r)};
  }
};

void paint_solar(QPainter& p, const QRectF& square, const picture_scale& s,
                 const documents::eclipse_picture& picture) {
  p.fillRect(square, sky_fill);
  p.setPen(QPen(sun_edge, 1));
  p.setBrush(sun_fill);
  p.drawEllipse(s.box(picture.discs.front()));
  p.setPen(Qt::NoPen);
  p.setBrush(moon_fill);
  for (std::size_t i = 1; i < picture.discs.size(); ++i) p.drawEllipse(s.box(picture.discs[i]));
}

void paint_lunar(QPainter& p, const picture_scale& s, const documents::eclipse_picture& picture,
                 double line) {
  p.setPen(QPen(hidden_ink, 0.8));
  p.setBrush(penumbra_fill);
  p.drawEllipse(s.box(picture.discs[0]));
  p.setBrush(umbra_fill);
  p.drawEllipse(s.box(picture.discs[1]));
  QPolygonF track;
  for (const documents::picture_circle& c : picture.path) track << s.at(c.x, c.y);
  p.setPen(QPen(path_ink, 0.8, Qt::DashLine));
  p.drawPolyline(track);
  // Labels on alternate sides of the path, across it, clear of their disc.
  QPointF across(0, -1);
  if (track.size() > 1) {
    const QPointF along = track.last() - track.first();
    const double length = std::hypot(along.x(), along.y());
    if (length > 0) across = QPointF(along.y(), -along.x()) / length;
  }
  for (const documents::picture_circle& c : picture.path) {
    p.setPen(QPen(c.visible ? path_ink : hidden_ink, c.visible ? 1.2 : 0.8,
                  c.visible ? Qt::SolidLine : Qt::DotLine));
    p.setBrush(QColor(255, 236, 170, c.visible ? 150 : 40));
    p.drawEllipse(s.box(c));
  }
  // Over every disc, since the discs overlap.
  double side = 1;
  for (const documents::picture_circle& c : picture.path) {
    const QRectF box = s.box(c);
    const QPointF centre = box.center() + across * side * (box.width() / 2 + line * 0.7);
    p.setPen(c.visible ? path_ink : hidden_ink);
    p.drawText(QRectF(centre - QPointF(line * 2, line / 2), QSizeF(line * 4, line)),
               Qt::AlignCenter, text_of(c.label));
    side = -side;
  }
}

}  // namespace

void paint_eclipse_picture(QPainter& p, const QRectF& area,
                           const documents::eclipse_picture& picture, const QFont& font,
                           const QColor& ink) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QFont bold = font;
  bold.setBold(true);
  const double line = QFontMetricsF(font, p.device()).height();
  p.setPen(ink);
  p.setFont(bold);
  p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
             text_of(picture.title));
  p.setFont(font);
  const QRectF room = area.adjusted(0, line * 1.4, 0, 0);
  // Room for ten lines at least, so that pictures side by side match.
  const double text_room = line * (std::max<double>(picture.lines.size(), 10) * 1.2 + 1.5);
  const bool wide = room.width() > room.height() * 1.3;
  const double side =
      std::max(0.0, wide ? std::min(room.height() - line, room.width() * 0.6)
                         : std::min(room.width(), room.height() - text_room - line));
  const QRectF square(room.left(), room.top(), side, side);
  const picture_scale s{square.center(), side / (2 * picture.extent)};
  p.save();
  p.setClipRect(square);
  if (picture.solar) {
    paint_solar(p, square, s, picture);
  } else {
    paint_lunar(p, s, picture, line);
  }
  p.restore();
  p.setPen(QPen(ink, 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawRect(square);
  p.drawText(QRectF(square.left(), square.bottom(), side, line), Qt::AlignLeft | Qt::AlignVCenter,
             text_of(picture.orientation));
  double y = wide ? room.top() : square.bottom() + line * 1.5;
  const double x = wide ? square.right() + line : room.left();
  for (const std::string& text : picture.lines) {
    p.drawText(QRectF(x, y, room.right() - x, line), Qt::AlignLeft | Qt::AlignVCenter,
               text_of(text));
    y += line * 1.2;
  }
  p.restore();
}

eclipse_picture_view::eclipse_picture_view(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EclipsePicture"));
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void eclipse_picture_view::set_picture(const documents::eclipse_picture* picture) {
  picture_.reset();
  if (picture != nullptr) picture_ = *picture;
  setAccessibleName(picture_ ? text_of(picture_->title) : QString());
  update();
}

QSize eclipse_picture_view::sizeHint() const {
  return {560, 420};
}

QSize eclipse_picture_view::minimumSizeHint() const {
  return {240, 240};
}

void eclipse_picture_view::paintEvent(QPaintEvent* /*event*/) {
  if (!picture_) return;
  QPainter painter(this);
  const double margin = fontMetrics().height() * 0.5;
  paint_eclipse_picture(painter, QRectF(rect()).adjusted(margin, margin, -margin, -margin),
                        *picture_, font(), palette().color(QPalette::Text));
}

eclipse_view::eclipse_view(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EclipseView"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QTableWidget(0, 6, this);
  list_->setObjectName(QStringLiteral("EclipseList"));
  list_->setAccessibleName(QStringLiteral("日食・月食の一覧"));
  list_->setHorizontalHeaderLabels({QStringLiteral("日付"), QStringLiteral("種類"),
                                    QStringLiteral("始め"), QStringLiteral("最大"),
                                    QStringLiteral("終わり"), QStringLiteral("この地点")});
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setHighlightSections(false);
  picture_ = new eclipse_picture_view(this);
  layout->addWidget(list_, 0);
  layout->addWidget(picture_, 1);
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { show_chosen(); });
}

void eclipse_view::set_eclipses(const almanac_eclipses& eclipses) {
  const bool same = eclipses.year == eclipses_.year &&
                    eclipses.eclipses.size() == eclipses_.eclipses.size() &&
                    eclipses.title == eclipses_.title;
  const int keep = same ? chosen() : -1;
  eclipses_ = eclipses;
  const QSignalBlocker blocker(list_);
  list_->setRowCount(static_cast<int>(eclipses_.eclipses.size()));
  for (int row = 0; row < list_->rowCount(); ++row) {
    const almanac_eclipse& e = eclipses_.eclipses[static_cast<std::size_t>(row)];
    const std::string* cells[] = {&e.date_text, &e.kind, &e.begins,
                                  &e.maximum,   &e.ends, &e.visible_text};
    for (int column = 0; column < 6; ++column) {
      auto* item = new QTableWidgetItem(text_of(*cells[column]));
      if (column >= 2 && column <= 4) item->setTextAlignment(Qt::AlignCenter);
      list_->setItem(row, column, item);
    }
  }
  list_->resizeColumnsToContents();
  list_->setMinimumWidth(list_->horizontalHeader()->length() + 2 * list_->frameWidth() + 4);
  list_->selectRow(keep >= 0 ? keep : 0);
  show_chosen();
}

int eclipse_view::chosen() const {
  const QList<QTableWidgetSelectionRange> ranges = list_->selectedRanges();
  return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void eclipse_view::choose(int index) {
  list_->selectRow(index);
}

void eclipse_view::show_chosen() {
  const int row = chosen();
  picture_->set_picture(row >= 0 && row < static_cast<int>(eclipses_.eclipses.size())
                            ? &eclipses_.eclipses[static_cast<std::size_t>(row)].picture
                            : nullptr);
}

}  // namespace tovalin::gui
