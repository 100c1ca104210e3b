#pragma once
// The almanac as one self-contained HTML page for printing: A4 portrait,
// one month to a page, and for a whole year a last page with the chart of
// the sun and the moon's phases. No script, no link, no font or image to
// fetch: inline CSS and inline SVG only.

#include <optional>
#include <span>
#include <string>

#include "documents/almanac_parts.h"

namespace tovalin::documents {

struct html_options {
  // Now, on the model's clock (Japan time): each document marks the row of
  // the date it is in the document's zone. Nothing is marked without it
  // (tests, and pages kept unchanged from one day to the next).
  std::optional<TDateTime> now;
};

// The columns of a printed month by default: they fit A4 portrait.
std::span<const quantity> default_printed_quantities();

// The page: each document's months one after another (several sites, one
// after another), each followed by its chart when it has one (document::chart). The texts are
// in each document's language; the page's own in the first one's.
std::string render_html(std::span<const document> docs, const html_options& options);

// The page in parts: its head and title, each document's months and chart,
// its end; today marked from context.now.
std::unique_ptr<almanac_parts> html_parts(const render_context& context);

}  // namespace tovalin::documents
