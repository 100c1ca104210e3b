#pragma once
// What the almanac window remembers between sessions, as the texts a
// settings store keeps: the zone, the events shown, the bearings' form and
// the night mode. Reading is forgiving: a value another version wrote, or a
// hand-edited one, that names nothing known is passed over and the window
// keeps its own choice for it.

#include <optional>
#include <string>

#include "app/almanac_browser.h"

namespace tovalin {

struct almanac_settings {
  std::string zone;     // a tz database name: "Asia/Tokyo"
  std::string events;   // the events' machine names joined by ",": "dawn,sunrise"
  std::string bearing;  // "compact" or "window"
  bool night = false;   // dark red on black
  // The calendar's columns shown, their keys joined by ",": "holiday,rokuyo"
  // (empty for none); nothing when never stored.
  std::optional<std::string> calendar;
};

// The view's choices now, with the window's night mode.
almanac_settings settings_of(const almanac_browser& view, bool night);

// Shows the stored choices: a zone the tz database holds, the events when
// at least one name is known (unknown ones are skipped), a known form, the
// calendar's columns named (unknown keys skipped) when stored at all.
void apply_settings(almanac_browser& view, const almanac_settings& settings);

}  // namespace tovalin
