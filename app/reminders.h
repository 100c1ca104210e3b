#pragma once
// Reminders of the sky's events: which events a user wants to hear of, how
// long before, and the moments the running program reminds them, for a site.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/datetime.h"

namespace tovalin {

enum class reminder_event {
  sunrise,
  sunset,
  moonrise,
  moonset,
  new_moon,
  first_quarter,
  full_moon,
  last_quarter,
  solar_term,
  eclipse,  // a solar or lunar eclipse seen from the site: its first contact above the horizon
};

struct reminder_event_row {
  reminder_event event;
  const char* key;   // ASCII, as the settings store it
  const char* name;  // as the settings dialog and the notification show it
};

// Every event, in the order of the enumeration.
std::span<const reminder_event_row> reminder_event_table();

struct reminder_choice {
  std::vector<reminder_event> events;  // none: no reminder
  int lead_minutes = 10;               // [0, max_lead_minutes]
};

inline constexpr int max_lead_minutes = 24 * 60;

// The events as the settings store them, keys joined by ','; and back, in
// the table's order, unknown or repeated keys dropped (a settings file from
// a later version).
std::string event_keys(const std::vector<reminder_event>& events);
std::vector<reminder_event> events_from_keys(std::string_view keys);

struct reminder {
  reminder_event event;
  TDateTime event_time;  // Japan time
  TDateTime remind_at;   // event_time minus the lead time
  std::string title;     // "月の出 21:03" or "冬至 12/21 17:03"
  std::string body;      // "10 分後 ・ 東京"
};

// The reminders whose moment is strictly after `now` and whose event lies
// within `horizon_days` (1 to 60) of now, for a site (degrees north and
// east, its name for the text), sorted by moment. A moment passed while the
// program was not running is not made up for. Empty when nothing is chosen.
std::vector<reminder> upcoming_reminders(const reminder_choice& choice, TDateTime now,
                                         double latitude, double longitude, const std::string& site,
                                         int horizon_days = 3);

}  // namespace tovalin
