/*
 * Turns the outline of the moon's lit part, given as path commands on a unit disk, into a
 * QPainterPath and paints it over a dark, rimmed disk. paint_moon works out the square first and
 * hands it to lit_part. Both shapes so share one centre and radius.
 */
#include "gui/moon_picture.h"

#include <QPainter>
#include <algorithm>

namespace tovalin::gui {

QPainterPath lit_part(double illuminated_fraction, documents::limb_side bright_side,
                      const QRectF& disk) {
  using op = documents::path_command::op;
  const QPointF centre = disk.center();
  const double radius = std::min(disk.width(), disk.height()) / 2;
  const auto at = [&](double x, double y) { return centre + QPointF(x * radius, y * radius); };
  QPainterPath path;
  for (const documents::path_command& c :
       documents::lit_outline(illuminated_fraction, bright_side)) {
    switch (c.kind) {
      case op::move_to:
        path.moveTo(at(c.x, c.y));
        break;
      case op::line_to:
        path.lineTo(at(c.x, c.y));
        break;
      case op::arc_to:
        // The ellipse's radii become half the sides of a rectangle about the centre: with rx 0.5,
        // a disk 100 wide gives a rectangle 50 wide.
        path.arcTo(QRectF(at(-c.rx, -c.ry), at(c.rx, c.ry)), c.start_deg, c.sweep_deg);
        break;
      case op::close:
        path.closeSubpath();
        break;
    }
  }
  return path;
}

void paint_moon(QPainter& painter, const QRectF& area, double illuminated_fraction,
                documents::limb_side bright_side, const moon_colours& colours) {
  const double side = std::min(area.width(), area.height());
  const QRectF disk(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colours.rim, side / 20));
  painter.setBrush(colours.dark);
  painter.drawEllipse(disk);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.lit);
  // Painted after the ellipse, so the lit part covers the inner half of the rim's stroke along the
  // bright limb.
  painter.drawPath(lit_part(illuminated_fraction, bright_side, disk));
  painter.restore();
}

}  // namespace tovalin::gui
