#include "cli/almanac_stream.h"

#include <sstream>
#include <stdexcept>

namespace tovalin::cli {

namespace {

using documents::file_format;

// The framing each writer puts around the sites' parts.
constexpr std::string_view json_days_open = ",\n  \"days\": [";
constexpr std::string_view json_close = "\n  ]\n}\n";
constexpr std::string_view ics_event = "BEGIN:VEVENT\r\n";
constexpr std::string_view ics_event_end = "END:VEVENT\r\n";
constexpr std::string_view ics_close = "END:VCALENDAR\r\n";
constexpr std::string_view html_body = "</head>\n<body>\n";
constexpr std::string_view html_close = "</body>\n</html>\n";

// text[from, to) after checking that the writer's framing was found.
std::string_view part(std::string_view text, std::size_t from, std::size_t to) {
  if (from == std::string_view::npos || to == std::string_view::npos || from > to) {
    throw std::logic_error("almanac_stream: a writer's framing changed");
  }
  return text.substr(from, to - from);
}

std::size_t after(std::string_view text, std::string_view mark) {
  const std::size_t at = text.find(mark);
  return at == std::string_view::npos ? at : at + mark.size();
}

// The document without its days (and chart): what a header needs.
documents::document without_days(const documents::document& doc) {
  return {doc.where, doc.zone, doc.dates, doc.columns, doc.lang, {}, std::nullopt};
}

// The document with the one day that decides its conventions: one showing
// a repeated hour, if any (shows_repeated_hour), else its first.
documents::document preview_of(const documents::document& doc) {
  documents::document kept = without_days(doc);
  for (const almanac::day_record& day : doc.days) {
    kept.days = {day};
    if (documents::shows_repeated_hour(kept)) return kept;
  }
  kept.days.clear();
  if (!doc.days.empty()) kept.days.push_back(doc.days.front());
  return kept;
}

}  // namespace

almanac_stream::almanac_stream(file_format format, const documents::render_context& context,
                               std::size_t site_count, sink out)
    : format_(format), context_(context), site_count_(site_count), out_(std::move(out)) {}

void almanac_stream::preview(const documents::document& doc) {
  if (needs_preview()) previews_.push_back(preview_of(doc));
}

std::string almanac_stream::render(const documents::document& doc, bool first) const {
  documents::render_context context = context_;
  context.bom = context_.bom && first;
  std::ostringstream text;
  documents::writer_for(format_)(std::span(&doc, 1), context, text);
  return std::move(text).str();
}

// The head of a page or calendar of several sites, which names none of them.
std::string almanac_stream::head_of_many(const documents::document& doc) const {
  const documents::document empty[] = {without_days(doc), without_days(doc)};
  std::ostringstream text;
  documents::writer_for(format_)(std::span(empty), context_, text);
  const std::string whole = std::move(text).str();
  const std::string_view close = format_ == file_format::ics ? ics_close : html_close;
  return std::string(part(whole, 0, whole.rfind(close)));
}

void almanac_stream::add(const documents::document& doc) {
  const bool first = added_++ == 0;
  const std::string text = render(doc, first);
  switch (format_) {
    case file_format::text:
      out_(first ? text : "\n" + text);
      return;
    case file_format::csv:
      out_(first ? std::string_view(text) : part(text, after(text, "\n"), text.size()));
      return;
    case file_format::json:
      add_json(text);
      return;
    case file_format::ics:
      if (site_count_ == 1) return out_(text);
      if (first) out_(head_of_many(doc));
      add_ics(text);
      return;
    case file_format::html:
      if (site_count_ == 1) return out_(text);
      if (first) out_(head_of_many(doc));
      add_html(text);
      return;
  }
}

// The metadata of every site from the previews, then each site's days.
void almanac_stream::add_json(const std::string& text) {
  if (added_ == 1) {
    std::ostringstream head;
    documents::writer_for(format_)(previews_, context_, head);
    const std::string whole = std::move(head).str();
    out_(part(whole, 0, after(whole, json_days_open)));
    previews_.clear();
  }
  std::string_view days = part(text, after(text, json_days_open), text.rfind(json_close));
  if (days.empty()) return;
  if (json_day_written_) out_(",");
  out_(days);
  json_day_written_ = true;
}

// Each event of the site, but a holiday or solar term (an all-day event,
// the same at every site) only the first time.
void almanac_stream::add_ics(const std::string& text) {
  const std::size_t first_event = text.find(ics_event);
  const std::size_t close = text.rfind(ics_close);
  const std::string_view events =
      part(text, first_event == std::string::npos ? close : first_event, close);
  for (std::size_t at = 0; at < events.size();) {
    const std::size_t end = after(events.substr(at), ics_event_end);
    const std::string_view event = part(events, at, end == std::string_view::npos ? end : at + end);
    at += event.size();
    const bool all_day = event.find("\r\nDTSTART;VALUE=DATE:") != std::string_view::npos;
    if (!all_day || all_day_events_.insert(std::string(event)).second) out_(event);
  }
}

void almanac_stream::add_html(const std::string& text) {
  out_(part(text, after(text, html_body), text.rfind(html_close)));
}

void almanac_stream::finish() {
  if (site_count_ == 1 && (format_ == file_format::ics || format_ == file_format::html)) return;
  switch (format_) {
    case file_format::json:
      out_(json_close);
      return;
    case file_format::ics:
      out_(ics_close);
      return;
    case file_format::html:
      out_(html_close);
      return;
    default:
      return;
  }
}

}  // namespace tovalin::cli
