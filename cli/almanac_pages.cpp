// The almanac for calendars and for paper: the almanac library's renderers.

#include "almanac/html.h"
#include "almanac/ics.h"
#include "cli/almanac.h"

namespace tovalin::cli {

void write_almanac_ics(std::span<const almanac::document> docs, const render_context& /*context*/,
                       std::ostream& out) {
  if (docs.empty()) return;
  out << almanac::render_ics(docs, docs.front().columns);
}

void write_almanac_html(std::span<const almanac::document> docs, const render_context& context,
                        std::ostream& out) {
  almanac::html_options options;
  options.now = context.now;
  out << almanac::render_html(docs, options);
}

}  // namespace tovalin::cli
