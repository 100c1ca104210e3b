/*
 * Shows a year's alignments as a list beside a picture of the chosen one, and holds the picture's
 * painting and the list's columns, which the printout uses too. set_alignments stores a copy,
 * refills the list and chooses a row; show_chosen turns that row into a picture and hands it to
 * the picture view. Later selections reach show_chosen through the list's signal. The picture is
 * painted back to front in units that a picture_scale turns into painter coordinates, so screen
 * and paper differ just in the area, font and ink passed in.
 */
#include "gui/alignment_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/moon_picture.h"
#include "gui/picture_frame.h"
#include "gui/qt_text.h"
#include "gui/summit_search_box.h"

namespace tovalin::gui {

namespace {

const QColor align_sun_fill(0xf6, 0xc4, 0x45);
const QColor align_sun_edge(0xb0, 0x7d, 0x12);
const QColor align_moon_fill(0xf4, 0xf1, 0xdc);
const QColor align_moon_edge(0x8a, 0x86, 0x70);
const QColor summit_ink(0x26, 0x24, 0x1e);
const QColor horizon_ink(0xc9, 0xb2, 0x7a);
const QColor near_miss_ink(0x80, 0x80, 0x80);

// The sky fills the square first, since the ground and the horizon are drawn over it. The ground
// is left out when it has no points, and the horizon when it is not exactly two.
void paint_sky(QPainter& p, const picture_scale& s, const documents::align_picture& picture,
               const QRectF& square) {
  p.fillRect(square, colour_of(documents::sky_colour(picture.sky)));
  if (!picture.ground.empty()) {
    QPolygonF ground;
    for (const auto& q : picture.ground) ground << s.at(q[0], q[1]);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_of(documents::ground_colour));
    p.drawPolygon(ground);
  }
  if (picture.horizon.size() == 2) {
    p.setPen(QPen(horizon_ink, 1.2));
    p.drawLine(s.at(picture.horizon[0][0], picture.horizon[0][1]),
               s.at(picture.horizon[1][0], picture.horizon[1][1]));
  }
}

// The summit: a peak whose tip is the summit's apparent place.
void paint_summit(QPainter& p, const picture_scale& s, const documents::align_picture& picture) {
  // The peak scales with the picture: an extent of 16 gives a size of 1, a tip at (0, 0) and base
  // corners at (1.6, 1.3) and (-1.6, 1.3).
  const double size = picture.extent / 16;
  QPolygonF peak;
  peak << s.at(0, 0) << s.at(1.6 * size, 1.3 * size) << s.at(-1.6 * size, 1.3 * size);
  p.setPen(QPen(picture.sky == documents::sky_kind::day ? summit_ink : horizon_ink, 0.8));
  p.setBrush(summit_ink);
  p.drawPolygon(peak);
}

void paint_body(QPainter& p, const picture_scale& s, const documents::align_picture& picture) {
  // A track needs two points to make a line; with fewer, neither the dashes nor the dots are
  // drawn. The dots' radius is in painter units, so it does not grow with the picture's scale.
  if (picture.path.size() >= 2) {
    QPolygonF track;
    for (const documents::picture_circle& c : picture.path) track << s.at(c.x, c.y);
    p.setPen(QPen(colour_of(documents::label_colour(picture.sky)), 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(track);
    p.setPen(Qt::NoPen);
    p.setBrush(colour_of(documents::label_colour(picture.sky)));
    for (const QPointF& q : track) p.drawEllipse(q, 1.6, 1.6);
  }
  if (picture.sun) {
    p.setPen(QPen(align_sun_edge, 1));
    p.setBrush(align_sun_fill);
    p.drawEllipse(s.box(picture.disc));
    return;
  }
  // The moon's lit part on the side of the sun: the phase picture's right
  // limb turned toward it.
  const QRectF box = s.box(picture.disc);
  // Moves the origin to the disc's centre, so that the turn is about the disc itself; without the
  // restore below, the summit and the labels would be turned too.
  p.save();
  p.translate(box.center());
  // The angle is in degrees, as QPainter::rotate takes it: a toward_sun of (1, 0) gives 0 and
  // leaves the lit limb at the right, (0, 1) gives 90.
  p.rotate(std::atan2(picture.toward_sun[1], picture.toward_sun[0]) * 180 / 3.14159265358979323846);
  moon_colours colours;
  colours.lit = align_moon_fill;
  paint_moon(p, QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()),
             picture.illuminated, documents::limb_side::right, colours);
  p.restore();
}

void paint_labels(QPainter& p, const picture_scale& s, const documents::align_picture& picture,
                  const QFont& font) {
  QColor back = colour_of(documents::sky_colour(picture.sky));
  back.setAlpha(190);  // readable over the ground and the path
  for (const documents::picture_label& l : picture.labels) {
    // A label's place and size are both in picture units: at() converts the corner, per_unit the
    // width and height.
    const QRectF box(s.at(l.x, l.y), QSizeF(l.width, l.height) * s.per_unit);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRect(box);
    QFont small = font;
    // The type follows the box, 16 pixels for a box 20 high. The floor of 1 is there because Qt
    // takes no pixel size of zero or less.
    small.setPixelSize(std::max(1, int(box.height() * 0.8)));
    p.setFont(small);
    p.setPen(colour_of(documents::label_colour(picture.sky)));
    p.drawText(box, Qt::AlignCenter, text_of(l.text));
  }
  // The loop changed the painter's font for each label; this puts the caller's back.
  p.setFont(font);
}

}  // namespace

void paint_align_picture(QPainter& p, const QRectF& area, const documents::align_picture& picture,
                         const QFont& font, const QColor& ink) {
  // The picture's units are degrees, the summit at (0, 0).
  paint_picture_frame(p, area, {picture.title, picture.orientation, picture.lines}, picture.extent,
                      font, ink, [&](const picture_scale& s, const QRectF& square) {
                        // Each step paints over the one before, with the labels last so that
                        // nothing covers their text.
                        paint_sky(p, s, picture, square);
                        // The summit stands in front of the body that sets
                        // or rises behind it.
                        paint_body(p, s, picture);
                        paint_summit(p, s, picture);
                        paint_labels(p, s, picture, font);
                      });
}

align_picture_view::align_picture_view(QWidget* parent)
    : picture_frame_view(QStringLiteral("AlignPicture"), {520, 420}, parent) {}

void align_picture_view::set_picture(std::optional<documents::align_picture> picture) {
  picture_ = std::move(picture);
  // The title's address is taken after the move, so it points into the stored picture and not into
  // the emptied argument.
  picture_changed(picture_ ? &picture_->title : nullptr);
}

// Needs a picture, as has_picture reports, because picture_ is dereferenced here without a test.
void align_picture_view::paint_picture(QPainter& painter, const QRectF& area) const {
  paint_align_picture(painter, area, *picture_, font(), palette().color(QPalette::Text));
}

const std::vector<const char*>& alignment_headings() {
  // The order must match alignment_cells entry for entry. Columns 4 to 9, 高度 to 輝面比, are set right
  // by number, here and in the printout, so a column added before them shifts both tests.
  static const std::vector<const char*> headings = {
      "日付", "時刻", "天体", "事象", "高度", "方位", "ずれ", "直径比", "視直径", "輝面比", ""};
  return headings;
}

std::vector<std::string> alignment_cells(const almanac_alignment& r) {
  return {r.date_text, r.time,      r.body,     r.event,       r.altitude, r.azimuth,
          r.offset,    r.diameters, r.diameter, r.illuminated, r.mark};
}

alignment_view::alignment_view(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AlignmentView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // on_summit is looked up at each call, so it may be set after construction or left empty.
  search_ = new summit_search_box(
      [this](const places::summit& s) {
        if (on_summit) on_summit(s);
      },
      this);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("AlignmentSummary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* top = new QHBoxLayout();
  top->addWidget(search_, 0, Qt::AlignTop);
  top->addWidget(summary_, 1);
  layout->addLayout(top);

  QStringList headings;
  for (const char* h : alignment_headings()) headings << QString::fromUtf8(h);
  list_ = new_picture_list(QStringLiteral("AlignmentList"),
                           QStringLiteral("山にかかる日・月の一覧"), headings, this);
  picture_ = new align_picture_view(this);
  auto* body = new QHBoxLayout();
  body->addWidget(list_, 0);
  body->addWidget(picture_, 1);
  layout->addLayout(body, 1);
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { show_chosen(); });
  setTabOrder(search_->field(), list_);
}

void alignment_view::set_alignments(const almanac_alignments& alignments, std::size_t first) {
  // Compared before alignments_ is overwritten below. The summary and title must match as well as
  // the year and the row count; otherwise the old row index could mean another crossing.
  const bool same =
      alignments.year == alignments_.year && alignments.rows.size() == alignments_.rows.size() &&
      alignments.summary == alignments_.summary && alignments.title == alignments_.title;
  const int keep = same ? chosen() : -1;
  alignments_ = alignments;
  // The field keeps what is being typed unless the summit itself changed.
  if (alignments_.span.request.target.name != shown_summit_) {
    shown_summit_ = alignments_.span.request.target.name;
    search_->show_name(shown_summit_);
  }
  QString summary = text_of(alignments_.summary);
  for (const std::string& notice : alignments_.notices) summary += "\n" + text_of(notice);
  summary += "\n" + text_of(alignments_.credit);
  summary_->setText(summary);
  // Refilling and selecting would otherwise run show_chosen through the selection signal, perhaps
  // on a half-filled list; it is called once at the end instead.
  const QSignalBlocker blocker(list_);
  list_->setRowCount(static_cast<int>(alignments_.rows.size()));
  const int columns = static_cast<int>(alignment_headings().size());
  for (int row = 0; row < list_->rowCount(); ++row) {
    const almanac_alignment& a = alignments_.rows[static_cast<std::size_t>(row)];
    const std::vector<std::string> cells = alignment_cells(a);
    for (int column = 0; column < columns; ++column) {
      // The table takes ownership of the item in setItem.
      auto* item = new QTableWidgetItem(text_of(cells[static_cast<std::size_t>(column)]));
      if (column >= 4 && column <= 9) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (!a.aligned) item->setForeground(near_miss_ink);
      if (a.aligned && column == columns - 1) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      list_->setItem(row, column, item);
    }
  }
  list_->resizeColumnsToContents();
  // Wide enough for the columns, the frame and a vertical scroll bar, so the layout cannot squeeze
  // the list until columns are hidden.
  list_->setMinimumWidth(list_->horizontalHeader()->length() + 2 * list_->frameWidth() + 4 +
                         list_->verticalScrollBar()->sizeHint().width());
  list_->selectRow(keep >= 0 ? keep : static_cast<int>(first));
  // Called directly because the list's signals are still blocked here.
  show_chosen();
}

int alignment_view::chosen() const {
  return chosen_row(*list_);
}

void alignment_view::choose(int index) {
  list_->selectRow(index);
}

const std::optional<documents::align_picture>& alignment_view::picture() const {
  return picture_->picture();
}

void alignment_view::show_chosen() {
  const int row = chosen();
  // With no row chosen, as in an empty list, the old picture is cleared rather than left standing.
  if (row < 0 || row >= static_cast<int>(alignments_.rows.size())) {
    picture_->set_picture(std::nullopt);
    return;
  }
  picture_->set_picture(alignment_picture(alignments_, static_cast<std::size_t>(row)));
}

}  // namespace tovalin::gui
