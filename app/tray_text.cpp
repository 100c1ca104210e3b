/*
 * Builds the tray icon's texts and the moon's look from a date-time and a site. tooltip puts a
 * newline before each line after the first, and only when that line has text, so an empty one
 * leaves no gap. calendar_ and eclipse_soon_ keep results between calls, so reusing one tray_text
 * saves repeated work; the phase functions hold no state.
 */
#include "app/tray_text.h"

#include <array>
#include <cmath>

#include "app/sky_events_ahead.h"
#include "sky/lunation.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

// Sector k covers elongations within 22.5 degrees of 45 k. 三日月, 十三夜,
// 寝待月 and 有明月 are the customary names of the crescent and gibbous
// moons between the quarters.
constexpr std::array<const char*, 8> phase_names = {
    "新月", "三日月", "上弦", "十三夜", "満月", "寝待月", "下弦", "有明月",
};

constexpr double degrees_per_radian = 57.29577951308232;

}  // namespace

const char* phase_name(double elongation) {
  // The second fmod, after adding a turn, brings negative angles into [0, 360) too: -10 becomes
  // 350.
  const double e = std::fmod(std::fmod(elongation, 360.0) + 360.0, 360.0);
  // 350 gives floor(372.5 / 45) = 8, which the modulo wraps to 0, 新月; without it the last 22.5
  // degrees would index past the array.
  const auto sector = static_cast<std::size_t>(std::floor((e + 22.5) / 45.0)) % phase_names.size();
  return phase_names[sector];
}

moon_look moon_look_of(double elongation) {
  const double e = std::fmod(std::fmod(elongation, 360.0) + 360.0, 360.0);
  // 90 gives 0.5 and waxing, 270 gives 0.5 and waning; exactly 180 is fully lit and counts as
  // waning.
  return {(1.0 - std::cos(e / degrees_per_radian)) / 2.0, e < 180.0};
}

std::string tray_text::day_names(TDateTime now) {
  const civil_date d = civil_from_days(day_number(now));
  const calendar::sys_days date{std::chrono::year{d.year} / d.month / d.day};
  // Both end dates are within the range; a date beyond them returns before calendar_ is asked.
  if (date < calendar::sys_days{calendar::first_date} ||
      date > calendar::sys_days{calendar::last_date}) {
    return {};
  }
  const calendar::calendar_day day = calendar_.day(date);
  std::string names;
  if (day.holiday_of_day) names = day.holiday_of_day->name.ja;
  if (day.term) {
    if (!names.empty()) names += " ・ ";
    names += calendar::solar_term_at(day.term->longitude).name.ja;
  }
  return names;
}

std::string tray_text::tooltip(TDateTime now, double latitude, double longitude,
                               const std::string& site) {
  new_moon_cache new_moons;
  // One decimal with the locale's decimal separator, as the window's labels.
  std::string text =
      "月齢 " + locale_fixed(moon_age(new_moons, now), 5, 1) + " " + phase_name(elongation(now));

  std::string events;
  for (const body_kind body : {body_kind::sun, body_kind::moon}) {
    const auto next = next_rise_or_set(body, now, latitude, longitude);
    if (!next) continue;
    if (!events.empty()) events += " ・ ";
    events += event_name_ja(next->event) + " " + event_time_text(next->time, now);
  }
  if (!events.empty()) text += "\n" + events;

  const std::string names = day_names(now);
  if (!names.empty()) text += "\n" + names;

  static const almanac::time_zone japan(almanac::default_zone_name);
  const std::string& eclipse =
      eclipse_soon_.get({site, latitude, longitude}, japan, civil_from_days(day_number(now))).text;
  if (!eclipse.empty()) text += "\n" + eclipse;
  if (!site.empty()) text += "\n" + site;
  return text;
}

}  // namespace tovalin
