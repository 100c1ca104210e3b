#pragma once
// The 暦要項 tab's printout, painted with QPainter on a PDF writer or a
// printer.

#include <QByteArray>

#include "app/almanac_browser.h"

class QPagedPaintDevice;

namespace tovalin::gui {

// The 暦要項 tab's printout: the year's summary under its title, the
// sections' tables flowed down columns and onto further pages as needed,
// holidays in red, the notes at each page's foot. A year without a summary
// prints its title alone.
void paint_koyomi(QPagedPaintDevice& device, const almanac_koyomi& koyomi);
QByteArray koyomi_pdf(const almanac_koyomi& koyomi);

}  // namespace tovalin::gui
