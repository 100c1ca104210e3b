#pragma once
// The picture of the moon's phase painted with QPainter: the dark disk and
// its lit part, from the almanac's outline of the lit part.

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include "documents/phase_picture.h"

class QPainter;

namespace tovalin::gui {

// The lit part of the disk inscribed in `disk` (a square; the outline's
// unit disk scaled to it): empty at the new moon.
QPainterPath lit_part(double illuminated_fraction, documents::limb_side bright_side,
                      const QRectF& disk);

struct moon_colours {
  QColor dark = QColor(0x4b, 0x50, 0x60);
  QColor rim = QColor(0x23, 0x26, 0x2e);
  QColor lit = QColor(0xff, 0xf4, 0xc4);
};

// The disk in the largest square centred in `area`, antialiased; the
// painter's state is kept.
void paint_moon(QPainter& painter, const QRectF& area, double illuminated_fraction,
                documents::limb_side bright_side, const moon_colours& colours = {});

}  // namespace tovalin::gui
