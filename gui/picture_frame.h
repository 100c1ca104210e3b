#pragma once
// What the tabs' pictures share (the eclipse and the summit crossing): the
// frame around the drawing (its title, the square, the orientation under
// it, its lines beside or under it) and the widget that shows one picture.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "documents/eclipse_picture.h"

class QPainter;
class QTableWidget;

namespace tovalin::gui {

// Where a picture's coordinates go: (0, 0) at the square's centre, the
// picture's extent at its edge.
struct picture_scale {
  QPointF centre;
  double per_unit = 1;

  QPointF at(double x, double y) const { return centre + QPointF(x, y) * per_unit; }
  QRectF box(const documents::picture_circle& c) const {
    const double r = c.radius * per_unit;
    return {at(c.x, c.y) - QPointF(r, r), QSizeF(2 * r, 2 * r)};
  }
};

// A picture's colour, "#rrggbb".
QColor colour_of(const std::string& hex);

// The texts around a picture's drawing; `least_lines` keeps room for that
// many lines at least under a narrow picture, so that pictures side by side
// match.
struct picture_frame_texts {
  const std::string& title;
  const std::string& orientation;
  const std::vector<std::string>& lines;
  std::size_t least_lines = 0;
};

// Paints into `area` (the painter's logical coordinates) the title, the
// drawing in a square, clipped to it, by `paint_square`, and the lines
// beside the square when the area is wide, under it when it is not; texts
// in `font` and `ink`, antialiased.
void paint_picture_frame(
    QPainter& painter, const QRectF& area, const picture_frame_texts& texts, double extent,
    const QFont& font, const QColor& ink,
    const std::function<void(const picture_scale&, const QRectF&)>& paint_square);

// A widget that shows one picture or nothing, in a margin of half a line.
class picture_frame_view : public QWidget {
 public:
  QSize sizeHint() const override { return hint_; }
  QSize minimumSizeHint() const override { return {240, 240}; }

 protected:
  picture_frame_view(const QString& object_name, QSize hint, QWidget* parent);
  // After the picture changed: its title, or nullptr for none.
  void picture_changed(const std::string* title);
  // Whether there is a picture, and its painting into `area`.
  virtual bool has_picture() const = 0;
  virtual void paint_picture(QPainter& painter, const QRectF& area) const = 0;
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize hint_;
};

// The list beside a picture, its chosen row's picture shown: whole rows,
// one at a time, read only, no row numbers.
QTableWidget* new_picture_list(const QString& object_name, const QString& accessible_name,
                               const QStringList& headings, QWidget* parent);
// The list's chosen row, or -1 when none is.
int chosen_row(const QTableWidget& list);

}  // namespace tovalin::gui
