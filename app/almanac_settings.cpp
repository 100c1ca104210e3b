/*
 * Converts the window's choices to stored texts and back. settings_of reads them from the view,
 * and apply_settings sets them on it. Lists are stored as comma-separated names and read by
 * looking up each known name in the text, so unknown names have no effect.
 */
#include "app/almanac_settings.h"

#include <algorithm>
#include <string_view>

namespace tovalin {

namespace {

struct form_name {
  bearing_form form;
  const char* name;
};
constexpr form_name form_names[] = {{bearing_form::compact, "compact"},
                                    {bearing_form::window, "window"}};

std::string events_text(const std::vector<day_event>& events) {
  std::string text;
  for (const day_event e : events) {
    if (!text.empty()) text += ',';
    text += day_event_info(e).name;
  }
  return text;
}

// Whether the comma-separated names hold this one.
bool names(std::string_view text, std::string_view name) {
  // Compares whole items, so "civil_dawn" does not count as "dawn". The last item has no comma
  // after it: substr then takes the rest, and the emptied text ends the loop.
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    if (text.substr(0, comma) == name) return true;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return false;
}

// The known events among the comma-separated names, in any order.
std::vector<day_event> events_of(std::string_view text) {
  std::vector<day_event> events;
  for (const day_event_row& row : day_event_table) {
    if (names(text, row.name)) events.push_back(row.event);
  }
  return events;
}

std::string calendar_text(const almanac_browser& view) {
  std::string text;
  for (const calendar_column_choice& c : calendar_column_choices()) {
    if (!view.shows(c.column)) continue;
    if (!text.empty()) text += ',';
    text += c.key;
  }
  return text;
}

}  // namespace

almanac_settings settings_of(const almanac_browser& view, bool night) {
  almanac_settings s;
  s.zone = view.zone().name();
  s.events = events_text(view.events());
  for (const form_name& f : form_names) {
    if (f.form == view.bearing()) s.bearing = f.name;
  }
  s.night = night;
  s.calendar = calendar_text(view);
  return s;
}

void apply_settings(almanac_browser& view, const almanac_settings& settings) {
  if (!settings.zone.empty() && settings.zone != view.zone().name()) {
    // An unknown name keeps the site's zone; its message is of no use here.
    (void)view.set_zone(settings.zone);
  }
  const std::vector<day_event> events = events_of(settings.events);
  // When no name is known the view keeps its events. Otherwise each offered event is set, so those
  // not named are hidden.
  if (!events.empty()) {
    for (const almanac_event_choice& c : almanac_event_choices()) {
      view.set_shown(c.event, std::find(events.begin(), events.end(), c.event) != events.end());
    }
  }
  for (const form_name& f : form_names) {
    // A text that matches neither name sets nothing, and the view keeps its form.
    if (settings.bearing == f.name) view.set_bearing(f.form);
  }
  // Unlike the events, a stored but empty text counts as a choice and hides every calendar column.
  // Only a value never stored leaves them alone.
  if (settings.calendar) {
    for (const calendar_column_choice& c : calendar_column_choices()) {
      view.set_shown(c.column, names(*settings.calendar, c.key));
    }
  }
}

}  // namespace tovalin
