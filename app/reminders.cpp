/*
 * Finds coming sky events for a site and turns them into reminders and their Japanese text. Both
 * upcoming_reminders and next_event go through add_events, which picks a finder for the kind of
 * event; the finders append to a shared list in no set order, and the callers sort it or take the
 * earliest. Times are Japan time in days, so a lead in minutes is divided by 1440. The key
 * functions turn a choice of events into text and back, using the same table that names the
 * events.
 */
#include "app/reminders.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "app/sky_events_ahead.h"
#include "app/summit_reminders.h"
#include "calendar/lunar_phases.h"
#include "calendar/solar_terms.h"
#include "documents/eclipse_document.h"
#include "text/date_text.h"
#include "time/instant.h"

namespace tovalin {

namespace {

// row_of uses the event's numeric value as the index, so a row out of the enumeration's order
// would give events the wrong name. The order is also that of the keys written and read below.
constexpr std::array<reminder_event_row, 11> rows = {{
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
    {reminder_event::summit, "summit", "ダイヤモンド/パール"},
}};
static_assert(static_cast<std::size_t>(reminder_event::summit) + 1 == rows.size(),
              "one row per event, in the enumeration's order");

const reminder_event_row& row_of(reminder_event event) {
  return rows[static_cast<std::size_t>(event)];
}

// An event found for a reminder: when, and its name as the title shows it.
struct found_event {
  reminder_event event;
  TDateTime time;
  std::string name;
  std::string detail{};
};

// Where the events are looked for: degrees north and east, the eye's height
// in metres, and the summit of the alignments.
struct event_site {
  double latitude;
  double longitude;
  double elevation_m;
  // Only a reference: the summit choice must outlive the site, which holds for the temporaries
  // passed to add_events.
  const summit_reminder& summit;
};

void add_rises_and_sets(reminder_event event, TDateTime now, TDateTime until, double latitude,
                        double longitude, std::vector<found_event>& found) {
  day_event sky_event = day_event::sunrise;
  if (event == reminder_event::sunset) sky_event = day_event::sunset;
  if (event == reminder_event::moonrise) sky_event = day_event::moonrise;
  if (event == reminder_event::moonset) sky_event = day_event::moonset;
  // Asks once for each calendar day the window touches, at its noon. From day 10.75 until 12.75
  // that is days 10, 11 and 12, so the time check below has to drop what falls before now on the
  // first day or after until on the last. A day can also have no such event.
  for (TDateTime day = day_number(now); day <= until; day += 1) {
    const std::optional<day_event_result> r =
        find_day_event(sky_event, day + 0.5, latitude, longitude);
    if (r && r->time > now && r->time <= until)
      found.push_back({event, r->time, row_of(event).name});
  }
}

void add_phases(reminder_event event, TDateTime now, TDateTime until,
                std::vector<found_event>& found) {
  // The four phases stand together in the enumeration, so the distance from new_moon is the
  // quarter: 0 new, 1 first, 2 full, 3 last.
  const int quarter = static_cast<int>(event) - static_cast<int>(reminder_event::new_moon);
  for (const calendar::lunar_phase& p :
       calendar::principal_phases(time::from_japan_time(now), time::from_japan_time(until))) {
    if (p.quarter == quarter)
      found.push_back({event, time::to_japan_time(p.at), row_of(event).name});
  }
}

void add_solar_terms(TDateTime now, TDateTime until, std::vector<found_event>& found) {
  // Terms come by whole years, so a window from December into January needs both years, and each
  // term is then checked against the window.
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
  // Built on the first call and kept for later ones.
  static const almanac::time_zone japan("Asia/Tokyo");
  // The end is pushed out by 0.3 days, 7.2 hours, because the search goes by greatest eclipse.
  // With until at 12:00, an eclipse greatest at 13:00 but beginning at 11:40 would otherwise be
  // missed. The start of the window is not moved.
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
    // Without a moment of that name the search starts at the first one listed.
    if (from == moments.end()) from = moments.begin();
    // If the body stands at -5 degrees at first contact and at 3 degrees at the next moment, the
    // reminder is for that next moment, not for the rising itself. An eclipse with no such moment
    // left is skipped.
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

// The events of one kind after `now` up to `until`, in no order.
void add_events(reminder_event event, TDateTime now, TDateTime until, const event_site& site,
                std::vector<found_event>& found) {
  // These comparisons rely on the enumeration's order: rises and sets first, then the phases. A
  // new event placed among them would go to the wrong finder, and one after eclipse would be taken
  // for a summit.
  if (event <= reminder_event::moonset) {
    add_rises_and_sets(event, now, until, site.latitude, site.longitude, found);
  } else if (event <= reminder_event::last_quarter) {
    add_phases(event, now, until, found);
  } else if (event == reminder_event::solar_term) {
    add_solar_terms(now, until, found);
  } else if (event == reminder_event::eclipse) {
    add_eclipses(now, until, site.latitude, site.longitude, found);
  } else {
    for (summit_event& e :
         summit_events(site.summit, now, until, site.latitude, site.longitude, site.elevation_m)) {
      found.push_back({event, e.time, std::move(e.name), std::move(e.detail)});
    }
  }
}

// Whole minutes since 1899-12-30 as a clock shows them (truncated).
std::int64_t clock_minutes(TDateTime t) {
  // The small addition, about six microseconds, keeps a time stored a hair below a whole minute
  // from falling into the minute before. Seconds are still cut: 08:05:59 counts as 08:05.
  return static_cast<std::int64_t>(std::floor(t * 1440.0 + 1e-7));
}

}  // namespace

std::span<const reminder_event_row> reminder_event_table() {
  return rows;
}

std::string event_keys(const std::vector<reminder_event>& events) {
  std::string keys;
  // Walking the table rather than the argument gives a fixed order and drops duplicates: sunset,
  // sunrise, sunset becomes "sunrise,sunset". No events give an empty text.
  for (const reminder_event_row& row : rows) {
    if (std::find(events.begin(), events.end(), row.event) == events.end()) continue;
    if (!keys.empty()) keys += ',';
    keys += row.key;
  }
  return keys;
}

// Splits at commas, then walks the table as event_keys does, so the result is in table order
// without duplicates. Unknown keys are ignored, and spaces are not trimmed: " sunset" matches
// nothing.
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

int minutes_per(lead_unit unit) {
  switch (unit) {
    case lead_unit::hours:
      return 60;
    case lead_unit::days:
      return 24 * 60;
    default:
      return 1;
  }
}

int max_lead_count(lead_unit unit) {
  // Whole division rounds down, so the count turned back into minutes cannot exceed the limit.
  return max_lead_minutes / minutes_per(unit);
}

// Picks the largest unit that divides the minutes exactly, so nothing is lost: within the limit,
// 120 gives 2 hours, 1500 gives 25 hours and 90 stays 90 minutes. Zero divides by everything,
// hence the m > 0 tests, which leave it as 0 minutes.
lead_time lead_time_of(int minutes) {
  const int m = std::clamp(minutes, 0, max_lead_minutes);
  if (m > 0 && m % minutes_per(lead_unit::days) == 0) return {m / (24 * 60), lead_unit::days};
  if (m > 0 && m % minutes_per(lead_unit::hours) == 0) return {m / 60, lead_unit::hours};
  return {m, lead_unit::minutes};
}

int lead_minutes_of(lead_time lead) {
  // Clamped in its own unit before multiplying, so a huge count cannot overflow.
  const int count = std::clamp(lead.count, 0, max_lead_count(lead.unit));
  return count * minutes_per(lead.unit);
}

std::vector<reminder> upcoming_reminders(const reminder_choice& choice, TDateTime now,
                                         double latitude, double longitude, int horizon_days,
                                         double elevation_m) {
  const int lead = std::clamp(choice.lead_minutes, 0, max_lead_minutes);
  // The horizon limits the reminder times, not the events, so the search reaches further by the
  // lead. With one day and a lead of 120 minutes, an event 25 hours ahead is found and its
  // reminder falls 23 hours ahead.
  const TDateTime until = now + std::clamp(horizon_days, 1, 60) + lead / 1440.0;
  std::vector<found_event> found;
  for (const reminder_event event : choice.events) {
    add_events(event, now, until, {latitude, longitude, elevation_m, choice.summit}, found);
  }
  std::vector<reminder> reminders;
  for (const found_event& f : found) {
    const TDateTime remind_at = f.time - lead / 1440.0;
    // Drops events still to come whose reminder time has passed: with a lead of two hours, one
    // that is an hour away gives none.
    if (remind_at <= now || remind_at > now + std::clamp(horizon_days, 1, 60)) continue;
    reminders.push_back({f.event, f.time, remind_at, f.name, f.detail});
  }
  // Reminders due at the same time come in no particular order.
  std::sort(reminders.begin(), reminders.end(),
            [](const reminder& a, const reminder& b) { return a.remind_at < b.remind_at; });
  return reminders;
}

std::optional<reminder> next_event(reminder_event event, TDateTime now, double latitude,
                                   double longitude, int horizon_days,
                                   const summit_reminder& summit, double elevation_m) {
  std::vector<found_event> found;
  // The upper bound of 800 has to stay above the longest horizon given by next_event_horizon_days,
  // 732 days for an eclipse, or that search would be cut short.
  add_events(event, now, now + std::clamp(horizon_days, 1, 800),
             {latitude, longitude, elevation_m, summit}, found);
  const auto first =
      std::min_element(found.begin(), found.end(),
                       [](const found_event& a, const found_event& b) { return a.time < b.time; });
  if (first == found.end()) return std::nullopt;
  // No lead applies here, so the reminder time is the event's own time.
  return reminder{first->event, first->time, first->time, first->name, first->detail};
}

int next_event_horizon_days(reminder_event event) {
  if (event <= reminder_event::moonset) return 10;
  if (event == reminder_event::eclipse) return 2 * 366;
  if (event == reminder_event::summit) return 400;
  return 40;  // a lunation and a term's half month, with room to spare
}

std::string when_text(TDateTime event, TDateTime now, bool seconds) {
  const civil_date_time t = decode_date_time(event);
  // Counts calendar dates, not spans of 24 hours: at 23:50 an event at 00:10 is already
  // tomorrow's. An event on an earlier date is worded as today's.
  const int days_ahead = day_number(event) - day_number(now);
  const std::string clock =
      seconds ? hh_mm_ss(t.hour, t.minute, t.second) : hh_mm(t.hour, t.minute);
  if (days_ahead <= 0) return "今日 " + clock;
  if (days_ahead == 1) return "明日 " + clock;
  std::string date = std::to_string(t.month) + "/" + std::to_string(t.day);
  // A date more than half a year ahead (an eclipse) says its year.
  if (days_ahead > 180) date = std::to_string(t.year) + "/" + date;
  return date + " " + clock;
}

std::string time_until_text(TDateTime event, TDateTime now) {
  // Both times are cut to minutes before subtracting, so the wait agrees with the clock times:
  // from 08:03:50 to 08:05:10 is 2 minutes, though only 80 seconds pass.
  const std::int64_t minutes = clock_minutes(event) - clock_minutes(now);
  if (minutes <= 0) return "まもなく";
  const std::int64_t days = minutes / 1440;
  const std::int64_t hours = minutes % 1440 / 60;
  const std::int64_t rest = minutes % 60;
  // Parts that are zero are left out: 1500 minutes gives 1日1時間後 and 1441 gives 1日1分後. At least one
  // part is present, since the minutes are positive here.
  std::string text;
  if (days > 0) text += std::to_string(days) + "日";
  if (hours > 0) text += std::to_string(hours) + "時間";
  if (rest > 0) text += std::to_string(rest) + "分";
  return text + "後";
}

std::string reminder_text(const reminder& r, TDateTime now, const std::string& site) {
  // Only summit alignments show their time with seconds.
  const bool alignment = r.event == reminder_event::summit;
  std::string text = r.name + " " + when_text(r.event_time, now, alignment) + "（" +
                     time_until_text(r.event_time, now) + "）" + r.detail;
  return site.empty() ? text : text + "— " + site;
}

}  // namespace tovalin
