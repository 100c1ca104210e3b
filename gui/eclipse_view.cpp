/*
 * Paints an eclipse picture from its geometry and shows it beside a selectable list.
 * paint_eclipse_picture stacks the layers inside the frame's square, taking the solar or lunar
 * branch, and picture_scale maps the picture's units to the painter's. In eclipse_view, a change
 * of selection leads to show_chosen, which hands the chosen eclipse's picture to
 * eclipse_picture_view, and that keeps its own copy. set_eclipses refills the list with its
 * signals blocked and then calls show_chosen itself.
 */
#include "gui/eclipse_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QRadialGradient>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/picture_frame.h"
#include "gui/qt_text.h"

namespace tovalin::gui {

namespace {

const QColor sun_fill(0xf6, 0xc4, 0x45);
const QColor sun_edge(0xb0, 0x7d, 0x12);
const QColor moon_fill(0x2b, 0x30, 0x40);
const QColor penumbra_fill(0xd8, 0xdb, 0xe2);
const QColor umbra_fill(0x6b, 0x6f, 0x80);
const QColor path_ink(0xb0, 0x5a, 0x12);
const QColor hidden_ink(0x8a, 0x8f, 0x9c);

QPolygonF polygon_of(const picture_scale& s, const std::vector<std::array<double, 2>>& points) {
  QPolygonF polygon;
  for (const auto& q : points) polygon << s.at(q[0], q[1]);
  return polygon;
}

// Needs at least one disc: the first is the sun, and any later ones are drawn over it.
void paint_solar(QPainter& p, const picture_scale& s, const documents::eclipse_picture& picture) {
  if (picture.corona) {
    // The corona: a glow fading out to about two and a half radii.
    const documents::picture_circle& sun = picture.discs.front();
    QRadialGradient glow(s.at(sun.x, sun.y), 2.5 * sun.radius * s.per_unit);
    // The gradient stays at its strongest up to 0.4 of its radius, which is the sun's edge, since
    // 1 / 2.5 = 0.4: for a sun of radius 10 the glow reaches 25 and begins to fade at 10.
    glow.setColorAt(0.4, QColor(0xff, 0xfb, 0xe8, 240));
    glow.setColorAt(1, QColor(0xff, 0xfb, 0xe8, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(s.at(sun.x, sun.y), 2.5 * sun.radius * s.per_unit, 2.5 * sun.radius * s.per_unit);
  }
  p.setPen(QPen(sun_edge, 1));
  p.setBrush(sun_fill);
  p.drawEllipse(s.box(picture.discs.front()));
  p.setPen(Qt::NoPen);
  p.setBrush(picture.corona ? QColor(0x05, 0x06, 0x0a) : moon_fill);
  for (std::size_t i = 1; i < picture.discs.size(); ++i) p.drawEllipse(s.box(picture.discs[i]));
  // The moon's outline at each contact.
  p.setBrush(Qt::NoBrush);
  for (const documents::picture_circle& c : picture.path) {
    // Solid where the circle is marked visible, dotted where not; the label colour for this sky is
    // used for the outlines too.
    p.setPen(QPen(colour_of(documents::label_colour(picture.sky)), 0.8,
                  c.visible ? Qt::SolidLine : Qt::DotLine));
    p.drawEllipse(s.box(c));
  }
}

// Needs two discs, penumbra first and umbra second: the umbra is painted over the penumbra. The
// track through the centres of the path follows, and then the moons on top of it.
void paint_lunar(QPainter& p, const picture_scale& s, const documents::eclipse_picture& picture) {
  p.setPen(QPen(hidden_ink, 0.8));
  p.setBrush(penumbra_fill);
  p.drawEllipse(s.box(picture.discs[0]));
  p.setBrush(umbra_fill);
  p.drawEllipse(s.box(picture.discs[1]));
  QPolygonF track;
  for (const documents::picture_circle& c : picture.path) track << s.at(c.x, c.y);
  p.setPen(QPen(path_ink, 0.8, Qt::DashLine));
  p.drawPolyline(track);
  for (const documents::picture_circle& c : picture.path) {
    p.setPen(QPen(c.visible ? path_ink : hidden_ink, c.visible ? 1.2 : 0.8,
                  c.visible ? Qt::SolidLine : Qt::DotLine));
    QColor shade = colour_of(documents::shadowed_moon_colour(c.darkness));
    // Partly transparent, so that the shadow and the track show through the moon; positions that
    // are not visible are much fainter.
    shade.setAlpha(c.visible ? 220 : 90);
    p.setBrush(shade);
    p.drawEllipse(s.box(c));
  }
}

// The ground under the horizon, before the bodies: a body under it
// stands on the ground's colour.
void paint_ground(QPainter& p, const picture_scale& s, const documents::eclipse_picture& picture) {
  if (picture.ground.empty()) return;
  p.setPen(Qt::NoPen);
  p.setBrush(colour_of(documents::ground_colour));
  p.drawPolygon(polygon_of(s, picture.ground));
}

// The horizon's line and the labels in their boxes, over everything.
void paint_horizon_and_labels(QPainter& p, const picture_scale& s,
                              const documents::eclipse_picture& picture, const QFont& font) {
  // A horizon is drawn only when it has exactly two points, its ends.
  if (picture.horizon.size() == 2) {
    p.setPen(QPen(QColor(0xc9, 0xb2, 0x7a), 1.2));
    p.drawPolyline(polygon_of(s, picture.horizon));
  }
  p.setPen(colour_of(documents::label_colour(picture.sky)));
  for (const documents::picture_label& l : picture.labels) {
    const QRectF box(s.at(l.x, l.y), QSizeF(l.width, l.height) * s.per_unit);
    QFont small = font;
    // The text is sized from its box, not from the caller's font: a label 0.1 high at 150 pixels
    // per unit has a 15 pixel box and 12 pixel text. The minimum of 1 is there because Qt does not
    // accept a pixel size of 0.
    small.setPixelSize(std::max(1, int(box.height() * 0.8)));
    p.setFont(small);
    p.drawText(box, Qt::AlignCenter, text_of(l.text));
  }
  // Gives the painter back the caller's font after the label sizes.
  p.setFont(font);
}

}  // namespace

void paint_eclipse_picture(QPainter& p, const QRectF& area,
                           const documents::eclipse_picture& picture, const QFont& font,
                           const QColor& ink) {
  // Room for ten lines at least, so that pictures side by side match.
  paint_picture_frame(p, area, {picture.title, picture.orientation, picture.lines, 10},
                      picture.extent, font, ink, [&](const picture_scale& s, const QRectF& square) {
                        // The order of the calls is the stacking: sky, ground, bodies, then
                        // horizon and labels. Moving the ground after the bodies would hide those
                        // below the horizon.
                        p.fillRect(square, colour_of(documents::sky_colour(picture.sky)));
                        paint_ground(p, s, picture);
                        if (picture.solar) {
                          paint_solar(p, s, picture);
                        } else {
                          paint_lunar(p, s, picture);
                        }
                        paint_horizon_and_labels(p, s, picture, font);
                      });
}

eclipse_picture_view::eclipse_picture_view(QWidget* parent)
    : picture_frame_view(QStringLiteral("EclipsePicture"), {560, 420}, parent) {}

void eclipse_picture_view::set_picture(const documents::eclipse_picture* picture) {
  picture_.reset();
  if (picture != nullptr) picture_ = *picture;
  // The title's address is taken from the stored copy, not from the argument, which may be gone
  // after the call.
  picture_changed(picture_ ? &picture_->title : nullptr);
}

// Needs a stored picture, which has_picture() reports: an empty optional must not be dereferenced.
void eclipse_picture_view::paint_picture(QPainter& painter, const QRectF& area) const {
  paint_eclipse_picture(painter, area, *picture_, font(), palette().color(QPalette::Text));
}

eclipse_view::eclipse_view(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EclipseView"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new_picture_list(
      QStringLiteral("EclipseList"), QStringLiteral("日食・月食の一覧"),
      {QStringLiteral("日付"), QStringLiteral("種類"), QStringLiteral("始め"),
       QStringLiteral("最大"), QStringLiteral("終わり"), QStringLiteral("この地点")},
      this);
  picture_ = new eclipse_picture_view(this);
  // The list under two buttons that step through the eclipses seen.
  auto* left = new QWidget(this);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  auto* steps = new QHBoxLayout();
  const struct {
    const char* text;
    const char* name;
    bool forward;
  } buttons[] = {{"◀ 前の見える食(&B)", "EclipsePrevious", false},
                 {"次の見える食 ▶(&N)", "EclipseNext", true}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), left);
    button->setObjectName(QString::fromUtf8(b.name));
    // Copied because the button table is local to the constructor, while the click handler
    // outlives it.
    const bool forward = b.forward;
    connect(button, &QPushButton::clicked, this, [this, forward] {
      // on_step may be unset, and calling an empty std::function throws.
      if (on_step) on_step(forward);
    });
    steps->addWidget(button);
  }
  column->addLayout(steps);
  column->addWidget(list_, 1);
  layout->addWidget(left, 0);
  layout->addWidget(picture_, 1);
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { show_chosen(); });
}

void eclipse_view::set_eclipses(const almanac_eclipses& eclipses) {
  // Compared before eclipses_ is overwritten, and the chosen row is read before the table is
  // resized. Equal counts also guarantee that the kept row still exists.
  const bool same = eclipses.year == eclipses_.year &&
                    eclipses.eclipses.size() == eclipses_.eclipses.size() &&
                    eclipses.title == eclipses_.title;
  const int keep = same ? chosen() : -1;
  eclipses_ = eclipses;
  // Without this, refilling and selecting would run show_chosen through the selection signal,
  // possibly midway; the explicit call at the end replaces those.
  const QSignalBlocker blocker(list_);
  list_->setRowCount(static_cast<int>(eclipses_.eclipses.size()));
  for (int row = 0; row < list_->rowCount(); ++row) {
    const almanac_eclipse& e = eclipses_.eclipses[static_cast<std::size_t>(row)];
    // The same order as the headings given in the constructor; columns 2 to 4 are the times.
    const std::string* cells[] = {&e.date_text, &e.kind, &e.begins,
                                  &e.maximum,   &e.ends, &e.visible_text};
    for (int column = 0; column < 6; ++column) {
      auto* item = new QTableWidgetItem(text_of(*cells[column]));
      if (column >= 2 && column <= 4) item->setTextAlignment(Qt::AlignCenter);
      list_->setItem(row, column, item);
    }
  }
  list_->resizeColumnsToContents();
  // Wide enough for all the columns plus the frame on both sides, so the list is not squeezed by
  // the picture, which takes the stretch.
  list_->setMinimumWidth(list_->horizontalHeader()->length() + 2 * list_->frameWidth() + 4);
  // On an empty list this selects nothing, and show_chosen then clears the picture.
  list_->selectRow(keep >= 0 ? keep : 0);
  show_chosen();
}

int eclipse_view::chosen() const {
  return chosen_row(*list_);
}

void eclipse_view::choose(int index) {
  // Goes through the selection, so the picture follows by the signal; an index outside the list
  // changes nothing.
  list_->selectRow(index);
}

void eclipse_view::show_chosen() {
  const int row = chosen();
  // The pointer leads into eclipses_ and is needed only during the call, because set_picture
  // copies; no valid row means null, which empties the view.
  picture_->set_picture(row >= 0 && row < static_cast<int>(eclipses_.eclipses.size())
                            ? &eclipses_.eclipses[static_cast<std::size_t>(row)].picture
                            : nullptr);
}

}  // namespace tovalin::gui
