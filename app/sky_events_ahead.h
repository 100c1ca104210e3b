#pragma once
// The next rise or set of a body after a Japan-time date-time, for the tray's
// tooltip and the reminders: the window's daily searches run over the local
// days from the date-time's own on.

#include <optional>
#include <string>

#include "ephemeris/datetime.h"
#include "sky/day_events.h"

namespace tovalin {

struct upcoming_event {
  day_event event;
  TDateTime time;  // Japan time, strictly after the date-time searched from
};

// The first `event` (a rise or set, any row of day_event_table) strictly
// after `now`, searched over the JST days of now and the `days` - 1 that
// follow (1 to 60); nullopt when none of them has one (the sun or the moon
// staying up or down near the poles).
std::optional<upcoming_event> next_day_event(day_event event, TDateTime now, double latitude,
                                             double longitude, int days = 3);

// The sooner of a body's next rise and next set within 3 days; nullopt when
// neither happens.
std::optional<upcoming_event> next_rise_or_set(body_kind body, TDateTime now, double latitude,
                                               double longitude);

// "日の出", "日の入", "月の出", "月の入", "夜明け", "日暮れ"; the almanac's
// lower-case English name for the other rows.
std::string event_name_ja(day_event event);

// "16:29" for an event on the JST date of `now`, "明日 05:02" on the next
// date, "12/17 05:02" later: minutes truncated, as a clock shows them.
std::string event_time_text(TDateTime event, TDateTime now);

}  // namespace tovalin
