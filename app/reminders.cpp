#include "app/reminders.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "app/sky_events_ahead.h"
#include "calendar/lunar_phases.h"
#include "calendar/solar_terms.h"
#include "documents/eclipse_document.h"
#include "time/instant.h"

namespace tovalin {

namespace {

constexpr std::array<reminder_event_row, 10> rows = {{
    {reminder_event::sunrise, "sunrise", "日の出"},
    {reminder_event::sunset, "sunset", "日の入"},
    {reminder_event::moonrise, "moonrise", "月の出"},
    {reminder_event::moonset, "moonset", "月の入"},
    {reminder_event::new_moon, "new_moon", "新月"},
    {reminder_event::first_quarter, "first_quarter", "上弦"},
    {reminder_event::full_moon, "full_moon", "満月"},
    {reminder_event::last_quarter, "last_quarter", "下弦"},
    {reminder_event::solar_term, "solar_term", "二十四節気"},
    {reminder_event::eclipse, "eclipse", "日食・月食"},
}};
static_assert(static_cast<std::size_t>(reminder_event::eclipse) + 1 == rows.size(),
              "one row per event, in the enumeration's order");

const reminder_event_row& row_of(reminder_event event) {
  return rows[static_cast<std::size_t>(event)];
}

// An event found for a reminder: when, and its name as the title shows it.
struct found_event {
  reminder_event event;
  TDateTime time;
  std::string name;
};

void add_rises_and_sets(reminder_event event, TDateTime now, TDateTime until, double latitude,
                        double longitude, std::vector<found_event>& found) {
  day_event sky_event = day_event::sunrise;
  if (event == reminder_event::sunset) sky_event = day_event::sunset;
  if (event == reminder_event::moonrise) sky_event = day_event::moonrise;
  if (event == reminder_event::moonset) sky_event = day_event::moonset;
  for (TDateTime day = day_number(now); day <= until; day += 1) {
    const std::optional<day_event_result> r =
        find_day_event(sky_event, day + 0.5, latitude, longitude);
    if (r && r->time > now && r->time <= until)
      found.push_back({event, r->time, row_of(event).name});
  }
}

void add_phases(reminder_event event, TDateTime now, TDateTime until,
                std::vector<found_event>& found) {
  const int quarter = static_cast<int>(event) - static_cast<int>(reminder_event::new_moon);
  for (const calendar::lunar_phase& p :
       calendar::principal_phases(time::from_japan_time(now), time::from_japan_time(until))) {
    if (p.quarter == quarter)
      found.push_back({event, time::to_japan_time(p.at), row_of(event).name});
  }
}

void add_solar_terms(TDateTime now, TDateTime until, std::vector<found_event>& found) {
  const int first_year = decode_date_time(now).year;
  for (int year = first_year; year <= decode_date_time(until).year; ++year) {
    for (const calendar::solar_term& term : calendar::solar_terms_of_year(year)) {
      const TDateTime t = time::to_japan_time(term.at);
      if (t > now && t <= until) {
        found.push_back(
            {reminder_event::solar_term, t, calendar::solar_term_at(term.longitude).name.ja});
      }
    }
  }
}

// How long before its greatest eclipse a site's first contact may come,
// days: the local search's reach (eclipses/local.h).
constexpr double first_contact_lead_days = 0.3;

// The contact a reminder is for: the first the eye sees (C1; U1, or P1 of a
// penumbral eclipse, whose penumbral phase is all there is).
const char* first_seen_contact(const almanac::eclipse_entry& e) {
  if (e.solar) return "C1";
  return e.type == "penumbral" ? "P1" : "U1";
}

// The eclipses seen from the site, each at that contact or, when the sun or
// the moon rises later, at the first later one with the body above the
// horizon.
void add_eclipses(TDateTime now, TDateTime until, double latitude, double longitude,
                  std::vector<found_event>& found) {
  static const almanac::time_zone japan("Asia/Tokyo");
  const std::vector<almanac::eclipse_entry> entries = almanac::eclipse_entries(
      time::moment::from_japan_time(now).jd_tt(),
      time::moment::from_japan_time(until).jd_tt() + first_contact_lead_days, true, true, japan,
      eclipses::site{latitude, longitude, 0});
  for (const almanac::eclipse_entry& e : entries) {
    if (!e.local || !e.local->visible) continue;
    const auto& moments = e.local->moments;
    auto from = std::find_if(moments.begin(), moments.end(), [&](const almanac::eclipse_moment& m) {
      return m.name == first_seen_contact(e);
    });
    if (from == moments.end()) from = moments.begin();
    const auto seen = std::find_if(from, moments.end(),
                                   [](const almanac::eclipse_moment& m) { return m.altitude > 0; });
    if (seen == moments.end()) continue;
    const TDateTime t = seen->at.clock;
    if (t > now && t <= until) {
      found.push_back(
          {reminder_event::eclipse, t, documents::eclipse_title(e, documents::language::ja)});
    }
  }
}

std::string lead_text(int minutes, const std::string& site) {
  std::string lead = "まもなく";
  char text[64];
  if (minutes >= 60 && minutes % 60 == 0) {
    std::snprintf(text, sizeof text, "%d 時間後", minutes / 60);
    lead = text;
  } else if (minutes > 0) {
    std::snprintf(text, sizeof text, "%d 分後", minutes);
    lead = text;
  }
  return site.empty() ? lead : lead + " ・ " + site;
}

}  // namespace

std::span<const reminder_event_row> reminder_event_table() {
  return rows;
}

std::string event_keys(const std::vector<reminder_event>& events) {
  std::string keys;
  for (const reminder_event_row& row : rows) {
    if (std::find(events.begin(), events.end(), row.event) == events.end()) continue;
    if (!keys.empty()) keys += ',';
    keys += row.key;
  }
  return keys;
}

std::vector<reminder_event> events_from_keys(std::string_view keys) {
  std::vector<std::string_view> given;
  while (!keys.empty()) {
    const std::size_t comma = keys.find(',');
    given.push_back(keys.substr(0, comma));
    keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
  }
  std::vector<reminder_event> events;
  for (const reminder_event_row& row : rows) {
    if (std::find(given.begin(), given.end(), row.key) != given.end()) events.push_back(row.event);
  }
  return events;
}

std::vector<reminder> upcoming_reminders(const reminder_choice& choice, TDateTime now,
                                         double latitude, double longitude, const std::string& site,
                                         int horizon_days) {
  const int lead = std::clamp(choice.lead_minutes, 0, max_lead_minutes);
  const TDateTime until = now + std::clamp(horizon_days, 1, 60);
  std::vector<found_event> found;
  for (const reminder_event event : choice.events) {
    if (event <= reminder_event::moonset) {
      add_rises_and_sets(event, now, until, latitude, longitude, found);
    } else if (event <= reminder_event::last_quarter) {
      add_phases(event, now, until, found);
    } else if (event == reminder_event::solar_term) {
      add_solar_terms(now, until, found);
    } else {
      add_eclipses(now, until, latitude, longitude, found);
    }
  }
  std::vector<reminder> reminders;
  for (const found_event& f : found) {
    const TDateTime remind_at = f.time - lead / 1440.0;
    if (remind_at <= now) continue;
    const std::string when = f.event <= reminder_event::moonset
                                 ? event_time_text(f.time, f.time)
                                 : event_time_text(f.time, f.time - 2);
    reminders.push_back({f.event, f.time, remind_at, f.name + " " + when, lead_text(lead, site)});
  }
  std::sort(reminders.begin(), reminders.end(),
            [](const reminder& a, const reminder& b) { return a.remind_at < b.remind_at; });
  return reminders;
}

}  // namespace tovalin
