/*
 * Finds the next rise or set of a body by trying one Japan-time day after another, and words the
 * result for display. next_rise_or_set runs next_day_event once for the rise and once for the set
 * and keeps the sooner; event_name_ja and event_time_text turn such an event into text. No state
 * is kept between calls.
 */
#include "app/sky_events_ahead.h"

#include <algorithm>

#include "text/date_text.h"

namespace tovalin {

std::optional<upcoming_event> next_day_event(day_event event, TDateTime now, double latitude,
                                             double longitude, int days) {
  const int span = std::clamp(days, 1, 60);
  const double today = day_number(now);
  for (int d = 0; d < span; ++d) {
    // Noon of the day: any date-time of it selects it.
    const std::optional<day_event_result> found =
        find_day_event(event, today + d + 0.5, latitude, longitude);
    // The first day's event may already be past: at 17:00 a 16:29 sunset fails this test and the
    // loop goes on to tomorrow's.
    if (found && found->time > now) return upcoming_event{event, found->time};
  }
  return std::nullopt;
}

std::optional<upcoming_event> next_rise_or_set(body_kind body, TDateTime now, double latitude,
                                               double longitude) {
  const bool sun = body == body_kind::sun;
  const auto rise =
      next_day_event(sun ? day_event::sunrise : day_event::moonrise, now, latitude, longitude);
  const auto set =
      next_day_event(sun ? day_event::sunset : day_event::moonset, now, latitude, longitude);
  if (!rise) return set;
  if (!set) return rise;
  return rise->time <= set->time ? rise : set;
}

std::string event_name_ja(day_event event) {
  switch (event) {
    case day_event::sunrise:
      return "日の出";
    case day_event::sunset:
      return "日の入";
    case day_event::moonrise:
      return "月の出";
    case day_event::moonset:
      return "月の入";
    case day_event::dawn:
      return "夜明け";
    case day_event::dusk:
      return "日暮れ";
    default:
      return day_event_info(event).name;
  }
}

std::string event_time_text(TDateTime event, TDateTime now) {
  const civil_date_time t = decode_date_time(event);
  // Counts dates, not spans of 24 hours: at 23:50 an event at 00:12 is one day ahead and reads 明日,
  // though it is 22 minutes away.
  const int days_ahead = day_number(event) - day_number(now);
  const std::string clock = hh_mm(t.hour, t.minute);
  if (days_ahead <= 0) return clock;
  if (days_ahead == 1) return "明日 " + clock;
  return std::to_string(t.month) + "/" + std::to_string(t.day) + " " + clock;
}

}  // namespace tovalin
