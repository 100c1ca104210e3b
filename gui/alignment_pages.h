#pragma once
// The 山にかかる日・月 tab's printout, painted with QPainter on a PDF writer
// or a printer: the year's crossings of the summit under the title and the
// summary, then the chosen crossing's picture with its lines, onto further
// pages as needed (the list's headings repeated).

#include <QByteArray>
#include <optional>
#include <string>

#include "app/almanac_alignments.h"

class QPagedPaintDevice;

namespace tovalin::gui {

void paint_alignments(QPagedPaintDevice& device, const almanac_alignments& alignments,
                      const std::optional<documents::align_picture>& picture);
// The printout as a PDF document: A4 portrait; the site is its subject.
QByteArray alignments_pdf(const almanac_alignments& alignments,
                          const std::optional<documents::align_picture>& picture,
                          const std::string& site = {});

}  // namespace tovalin::gui
