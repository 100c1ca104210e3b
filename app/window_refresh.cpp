// TForm1's refresh: the title, the site, the icon, the moon, the position
// panel, the sidereal time, the new moons and the daily events panel.

#include <memory>

#include "app/TovalinUnit1.h"
#include "sky/coordinates.h"
#include "sky/lunation.h"
#include "text/bearing.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin {

namespace {

constexpr const char* sun_icon_file = "Tovalin_sun.ico";
constexpr const char* moon_icon_file = "Tovalin_moon.ico";

// Label formats: precision and decimals.
constexpr int angle_precision = 6;
constexpr int angle_decimals = 3;
constexpr int moon_precision = 5;
constexpr int moon_decimals = 3;

constexpr double turns_per_degree = 0.002777777777777778;  // 1 / 360

std::string angle_text(double degrees) {
  return locale_fixed(degrees, angle_precision, angle_decimals);
}

}  // namespace

void TForm1::UpdateDisplay() {
  const TDateTime now = services_.clock();
  set_caption("Tovalin :" + format_date_time(now));
  KEIDO.set_caption(angle_text(FLongitude));
  IDO.set_caption(angle_text(FLatitude));

  const int tab = MainTab.tab_index();
  if (tab != last_tab_index) {
    last_tab_index = tab;  // stored first: a missing file is reported once per change
    if (tab == 0) load_icon(sun_icon_file);
    if (tab == 1) load_icon(moon_icon_file);
  }

  C_Gessou.set_caption(locale_fixed(moon_phase(now), moon_precision, moon_decimals));
  C_Getsurei.set_caption(locale_fixed(moon_age(new_moons_, now), moon_precision, moon_decimals));

  update_position_panel(now);

  const double sidereal_turns = sidereal_time(now, FLatitude, FLongitude) * turns_per_degree;
  C_Kouseiji.set_caption(angle_text(sidereal_turns));
  C_Kouseiji_Time.set_caption(format_clock_time(sidereal_turns));

  C_NewMoon_Last.set_caption("Last: " + format_date_time(last_new_moon(new_moons_, now)));
  C_NewMoon_Next.set_caption("Next: " + format_date_time(next_new_moon(new_moons_, now)));

  update_daily_events(now);
}

void TForm1::update_position_panel(TDateTime now) {
  const int tab = MainTab.tab_index();
  if (tab != 0 && tab != 1) return;  // the two-tab strip never gives another index
  const std::unique_ptr<astro> body = make_body(tab == 0 ? body_kind::sun : body_kind::moon, now);
  // One evaluation of the body gives every figure, in the labels' order.
  const sky_position p = sky_position_of(*body, FLatitude, FLongitude);
  Koukei.set_caption(angle_text(p.ecliptic.lambda));
  Koui.set_caption(angle_text(p.ecliptic.beta));
  Jikaku.set_caption(angle_text(p.hour_angle));
  Sekkei.set_caption(angle_text(p.equatorial.alpha));
  Sekii.set_caption(angle_text(p.equatorial.delta));
  Houi.set_caption(angle_text(p.azimuth));
  Houi_Str.set_caption(bearing_text(p.azimuth));
  Koudo.set_caption(angle_text(p.altitude));
}

std::pair<TLabel*, TLabel*> TForm1::event_labels(day_event event) {
  switch (event) {
    case day_event::dawn:
      return {&JIKOKU_AKE, nullptr};
    case day_event::sunrise:
      return {&JIKOKU_DE, &HOUI_STR_DE};
    case day_event::sunset:
      return {&JIKOKU_IRI, &HOUI_STR_IRI};
    case day_event::dusk:
      return {&JIKOKU_KURE, nullptr};
    case day_event::moonrise:
      return {&JIKOKU_DE_MOON, &HOUI_STR_DE_MOON};
    case day_event::moonset:
      return {&JIKOKU_IRI_MOON, &HOUI_STR_IRI_MOON};
    default:
      break;  // the almanac's events have no label on the window
  }
  return {nullptr, nullptr};
}

void TForm1::update_daily_events(TDateTime now) {
  if (BashoSelect.item_index() == events_site_index && day_number(events_day) == day_number(now)) {
    return;
  }
  events_site_index = BashoSelect.item_index();
  events_day = day_number(now);  // recorded before the first search

  // The window's contract: a day without the event shows the date-time 0
  // ("00:00:00") and the bearing of a body built for it, as for a found event.
  for (const day_event_row& row : window_events()) {
    const std::optional<day_event_result> found =
        find_day_event(row.event, now, FLatitude, FLongitude);
    const day_event_result shown =
        found ? *found : day_event_result{0, event_azimuth(row, 0, FLatitude, FLongitude)};
    const auto [time_label, bearing_label] = event_labels(row.event);
    time_label->set_caption(format_clock_time(shown.time));
    if (bearing_label != nullptr) bearing_label->set_caption(bearing_text(shown.azimuth));
  }
}

}  // namespace tovalin
