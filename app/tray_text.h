#pragma once
// What the tray icon says: the moon's phase by name, its age, the next rise
// or set of the sun and of the moon, and the day's holiday or solar term.

#include <string>

#include "app/almanac_eclipses.h"
#include "calendar/calendar_day.h"
#include "ephemeris/datetime.h"

namespace tovalin {

// The phase's name for an elongation of the moon from the sun (degrees, any
// value; taken modulo 360): eight sectors of 45 degrees centred on 0, 45, …
// 315, so 新月 covers [337.5, 22.5), 上弦 [67.5, 112.5), 満月 [157.5,
// 202.5) and 下弦 [247.5, 292.5), each about 3.7 days of the lunation.
const char* phase_name(double elongation);

// The moon's lit part as the tray paints it: the illuminated fraction
// (1 - cos E) / 2 in [0, 1] and whether it is waxing (E < 180).
struct moon_look {
  double illuminated_fraction = 0;
  bool waxing = true;
};
moon_look moon_look_of(double elongation);

class tray_text {
 public:
  // The tooltip for a site (degrees north and east; its name as shown in the
  // window) at a Japan-time date-time, lines ended by '\n' except the last:
  //   月齢 12.3 十三夜
  //   日の入 16:29 ・ 月の出 明日 00:12
  //   冬至                       (only on a holiday or a term's date)
  //   日食・月食 3月3日（火）皆既月食  (the next one seen there, within a month)
  //   東京
  std::string tooltip(TDateTime now, double latitude, double longitude, const std::string& site);

  // The day's holiday and the term that falls on it, joined by " ・ "; empty
  // on an ordinary day or outside the calendar's dates.
  std::string day_names(TDateTime now);

 private:
  calendar::calendar_days calendar_;  // keeps the years it has computed
  // The eclipse line of the last JST date and site asked for: searched
  // once a day.
  eclipse_soon_cache eclipse_soon_;
};

}  // namespace tovalin
