#pragma once
// The parts the HTML page is made of (html.h): each a <section> of one
// printed page, and the escaping they share.

#include <optional>
#include <string>
#include <string_view>

#include "documents/document.h"

namespace tovalin::documents {

// Text for HTML content and quoted attributes: & < > " ' as references,
// C0 controls other than TAB, LF and CR, and DEL, dropped.
std::string html_escape(std::string_view text);

// "東京 · 北緯 35.6895° 東経 139.6917° · Asia/Tokyo (JST +09:00)": the
// site, its coordinates and the zone with the abbreviations and offsets in
// force over the days [first, last] of the document.
std::string page_site_line(const document& doc, std::size_t first, std::size_t last);

// The page of the document's days [first, last], one month or part of one.
std::string month_page(const document& doc, std::size_t first, std::size_t last,
                       const std::optional<civil_date>& today);

// The page of the document's chart.
std::string chart_page(const document& doc);

}  // namespace tovalin::documents
