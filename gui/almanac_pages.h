#pragma once
// The almanac window's printout, painted with QPainter on a PDF writer or a
// printer: one month to a page (its heading, its table, the conventions at
// its foot), then, when printed from the chart, the year chart on a page of
// its own. A4 portrait unless the printer's dialog chose otherwise. Figures
// are set in a Gothic face, none smaller than 7 pt: pages whose columns do
// not fit portrait at that size turn landscape, and a month that does not
// fit landscape either goes on as many pages as it needs, each with the
// date and the weekday.

#include <QByteArray>
#include <QPageLayout>
#include <optional>
#include <vector>

#include "app/almanac_browser.h"

class QPagedPaintDevice;

namespace tovalin::gui {

struct printed_almanac {
  std::vector<almanac_column> columns;
  std::vector<almanac_page> pages;     // one month each
  std::optional<almanac_chart> chart;  // a last page when present
  std::string site;                    // its name, for the PDF's subject
};

// What the window prints: the month shown, or (from the chart) each month
// of the chart's year in the model's range followed by the chart, so 1 page
// for a month and 13 for a whole year (11 in 1900, 3 in 2100) unless the
// columns take more than one page a month.
printed_almanac printed_almanac_of(almanac_browser& view, almanac_span span);

// Whether a month's columns would not fit A4 portrait at 7 pt: the pages
// then turn landscape.
bool wants_landscape(const printed_almanac& almanac);
QPageLayout::Orientation orientation_of(const printed_almanac& almanac);

// The number of pages printed_almanac makes on A4, landscape when it wants.
int page_count(const printed_almanac& almanac);

// Paints every page on the device, which is ready for the first. The
// device's paint area (within its margins) holds each page.
void paint_almanac(QPagedPaintDevice& device, const printed_almanac& almanac);

// The printout as a PDF document: A4 (landscape when it wants) with the
// margins of every printed page, titled by the month or, with the chart, by
// the year.
QByteArray almanac_pdf(const printed_almanac& almanac);

}  // namespace tovalin::gui
