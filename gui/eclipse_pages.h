#pragma once
// The 日食・月食 tab's printout, painted with QPainter on a PDF writer or a
// printer: the year's list under its title, then every eclipse's picture,
// two across, onto further pages as needed.

#include <QByteArray>

#include "app/almanac_eclipses.h"

class QPagedPaintDevice;

namespace tovalin::gui {

void paint_eclipses(QPagedPaintDevice& device, const almanac_eclipses& eclipses);
// The printout as a PDF document: A4 portrait, 9 mm margins; the site is
// its subject.
QByteArray eclipses_pdf(const almanac_eclipses& eclipses, const std::string& site = {});

}  // namespace tovalin::gui
