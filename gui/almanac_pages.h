#pragma once
// The almanac window's printout, painted with QPainter on a PDF writer or a
// printer: one month to a page (its heading, its table, the conventions at
// its foot), then, when printed from the chart, the year chart on a page of
// its own. A4 portrait unless the printer's dialog chose otherwise.

#include <QByteArray>
#include <optional>
#include <vector>

#include "app/almanac_browser.h"

class QPagedPaintDevice;

namespace tovalin::gui {

struct printed_almanac {
  std::vector<almanac_column> columns;
  std::vector<almanac_page> pages;     // one month each
  std::optional<almanac_chart> chart;  // a last page when present
};

// What the window prints: the month shown, or (from the chart) each month
// of the chart's year in the model's range followed by the chart, so 1 page
// for a month and 13 for a whole year (11 in 1900, 3 in 2100).
printed_almanac printed_almanac_of(almanac_browser& view, almanac_span span);

// The number of pages printed_almanac makes.
int page_count(const printed_almanac& almanac);

// Paints every page on the device, which is ready for the first. The
// device's paint area (within its margins) holds each page.
void paint_almanac(QPagedPaintDevice& device, const printed_almanac& almanac);

// The printout as a PDF document: A4 portrait, 9 mm margins.
QByteArray almanac_pdf(const printed_almanac& almanac);

}  // namespace tovalin::gui
