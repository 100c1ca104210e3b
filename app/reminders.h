#pragma once
// Reminders of the sky's events: which events a user wants to hear of, how
// long before, and the moments the running program reminds them, for a site.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ephemeris/datetime.h"
#include "places/summits.h"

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
  summit,  // the sun or the moon on a chosen summit (ダイヤモンド, パール), seen from the site
};

struct reminder_event_row {
  reminder_event event;
  const char* key;   // ASCII, as the settings store it
  const char* name;  // as the settings dialog and the notification show it
};

// Every event, in the order of the enumeration.
std::span<const reminder_event_row> reminder_event_table();

// The summit the alignments' reminders are for, and which bodies.
enum class summit_bodies { sun, moon, both };
struct summit_reminder {
  // A name or reading as places::find_summits takes it; its best match.
  std::string summit = places::default_summit_query;
  summit_bodies bodies = summit_bodies::both;
};

struct reminder_choice {
  std::vector<reminder_event> events;  // none: no reminder
  int lead_minutes = 10;               // [0, max_lead_minutes]
  summit_reminder summit{};            // for reminder_event::summit
};

inline constexpr int max_lead_minutes = 7 * 24 * 60;  // a week

// A lead time as the dialog shows it: a count of minutes, hours or days.
enum class lead_unit { minutes, hours, days };
struct lead_time {
  int count = 0;
  lead_unit unit = lead_unit::minutes;
};
// Minutes in one of the unit, and the most of it within a week.
int minutes_per(lead_unit unit);
int max_lead_count(lead_unit unit);
// In the largest unit that writes it whole (120 → 2 hours, 90 → 90
// minutes, 0 → 0 minutes); and back, clamped to [0, max_lead_minutes].
lead_time lead_time_of(int minutes);
int lead_minutes_of(lead_time lead);

// The events as the settings store them, keys joined by ','; and back, in
// the table's order, unknown or repeated keys dropped (a settings file from
// a later version).
std::string event_keys(const std::vector<reminder_event>& events);
std::vector<reminder_event> events_from_keys(std::string_view keys);

struct reminder {
  reminder_event event;
  TDateTime event_time;  // Japan time
  TDateTime remind_at;   // event_time minus the lead time
  std::string name;  // "月の出", or the term's or the eclipse's own: "冬至", "皆既月食"
  // A summit's alignment: its time said to the second, and its offset after
  // it ("ずれ 0.4′ 右（0.02 径）"); empty for every other event.
  std::string detail{};
};

// The reminders whose moment is strictly after `now` and whose moment lies
// within `horizon_days` (1 to 60) of now, for a site (degrees north and
// east; the eye's height in metres, for the summits' alignments), sorted by
// moment. A moment passed while the program was not running is not made up
// for. Empty when nothing is chosen.
std::vector<reminder> upcoming_reminders(const reminder_choice& choice, TDateTime now,
                                         double latitude, double longitude, int horizon_days = 3,
                                         double elevation_m = 0);

// The first event of a kind strictly after `now` at a site, looked for
// within `horizon_days` (1 to 800); nullopt when there is none in them (the
// sun or the moon staying up or down near the poles, no eclipse seen).
// Its remind_at is its event_time. A summit's alignment is the choice's,
// seen from the eye's height elevation_m.
std::optional<reminder> next_event(reminder_event event, TDateTime now, double latitude,
                                   double longitude, int horizon_days,
                                   const summit_reminder& summit = {}, double elevation_m = 0);

// How far ahead the dialog looks for each kind's next event, days: rises
// and sets a few days (none near the poles), eclipses two years, a summit's
// alignments a year and a month (some sites see the sun on it once a year).
int next_event_horizon_days(reminder_event event);

// When an event comes, as a reminder says it at `now` (Japan time, minutes
// truncated as a clock shows them): "今日 21:03", "明日 05:02", "12/17 05:02";
// with seconds "今日 16:12:34".
std::string when_text(TDateTime event, TDateTime now, bool seconds = false);

// The time from `now` to an event, between the two minutes as a clock shows
// them: "12時間57分後", "2日後", "1日3時間後", "5分後"; "まもなく" within the
// same minute or after it.
std::string time_until_text(TDateTime event, TDateTime now);

// The notification's line: "月の出 明日 11:58（12時間57分後）— 鎌倉市"; no
// dash and name when the site has none. A summit's alignment: "ダイヤモンド
// （富士山<剣ヶ峯>・太陽が沈む） 明日 16:12:34（1日後）ずれ 0.4′ 右（0.02 径）— 東京".
std::string reminder_text(const reminder& r, TDateTime now, const std::string& site);

}  // namespace tovalin
