#pragma once
// The wall calendar on paper: one A4 portrait page a month, its days on a
// grid of weeks (documents/calendar_sheet.h), nothing smaller than 9 pt.

#include <QByteArray>
#include <span>

#include "almanac/calendar_page.h"

class QPagedPaintDevice;

namespace tovalin::gui {

// The smallest type on the page, points.
inline constexpr double calendar_points = 9;

// Paints each month on a page of its own, from the device's current page.
void paint_calendar(QPagedPaintDevice& device, std::span<const almanac::calendar_page> months);

// The months as a PDF titled by calendar_document_title, the site its
// subject.
QByteArray calendar_pdf(std::span<const almanac::calendar_page> months);

// The title of the months' document and its file: "カレンダー 2027年1月 —
// 鎌倉市", or for several months of a year "カレンダー 2027年 — 鎌倉市".
std::string calendar_document_title(std::span<const almanac::calendar_page> months);

}  // namespace tovalin::gui
