#include "stress/model_checks.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/clock.h"
#include "ephemeris/datetime.h"
#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"
#include "sky/events.h"
#include "sky/lunation.h"
#include "text/bearing.h"
#include "text/label_format.h"

namespace tovalin::stress {

namespace {

constexpr double day_of_seconds = 1.0 / seconds_per_day;

double angular_distance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

std::string quote(std::string_view name, std::string_view text) {
  return std::string(name) + " = \"" + std::string(text) + "\"";
}

}  // namespace

daily_panel shown_panel(const TForm1& f) {
  return {{f.JIKOKU_AKE.caption(), f.JIKOKU_DE.caption(), f.HOUI_STR_DE.caption(),
           f.JIKOKU_IRI.caption(), f.HOUI_STR_IRI.caption(), f.JIKOKU_KURE.caption(),
           f.JIKOKU_DE_MOON.caption(), f.HOUI_STR_DE_MOON.caption(), f.JIKOKU_IRI_MOON.caption(),
           f.HOUI_STR_IRI_MOON.caption()}};
}

namespace {

template <class Body>
void add_event(daily_panel& panel, TDateTime (*search)(astro&, double, double), TDateTime now,
               double latitude, double longitude, bool with_bearing) {
  Body body(now);
  const TDateTime t = search(body, latitude, longitude);
  panel.texts.push_back(format_clock_time(t));
  if (with_bearing) panel.texts.push_back(bearing_text(azimuth(Body(t), latitude, longitude)));
}

}  // namespace

daily_panel expected_panel(TDateTime now, double latitude, double longitude) {
  daily_panel panel;
  add_event<sun>(panel, dawn_time, now, latitude, longitude, false);
  add_event<sun>(panel, rise_time, now, latitude, longitude, true);
  add_event<sun>(panel, set_time, now, latitude, longitude, true);
  add_event<sun>(panel, dusk_time, now, latitude, longitude, false);
  add_event<moon>(panel, rise_time, now, latitude, longitude, true);
  add_event<moon>(panel, set_time, now, latitude, longitude, true);
  return panel;
}

std::string describe(const daily_panel& panel) {
  std::string text;
  for (const std::string& t : panel.texts) text += "[" + t + "] ";
  return text;
}

std::string check_label_texts(const TForm1& f, const std::string& expected_caption) {
  if (f.caption() != expected_caption) return quote("caption", f.caption());

  struct ranged {
    const TLabel& label;
    double low;
    double high;
  };
  const ranged numbers[] = {
      {f.Koukei, 0, 360},    {f.Koui, -90, 90},    {f.Sekkei, -180, 180}, {f.Sekii, -90, 90},
      {f.Houi, 0, 360},      {f.Koudo, -90, 90},   {f.Jikaku, -180, 180}, {f.C_Gessou, 0, 28},
      {f.C_Getsurei, 0, 30}, {f.C_Kouseiji, 0, 1}, {f.KEIDO, -180, 180},  {f.IDO, -90, 90},
  };
  for (const ranged& n : numbers) {
    double value;
    if (!parse_fixed_number(n.label.caption(), value) || value < n.low || value > n.high) {
      return quote(n.label.name(), n.label.caption());
    }
  }
  for (const TLabel* label : {&f.C_Kouseiji_Time, &f.JIKOKU_AKE, &f.JIKOKU_DE, &f.JIKOKU_IRI,
                              &f.JIKOKU_KURE, &f.JIKOKU_DE_MOON, &f.JIKOKU_IRI_MOON}) {
    int seconds;
    if (!parse_clock_time(label->caption(), seconds)) {
      return quote(label->name(), label->caption());
    }
  }
  for (const TLabel* label :
       {&f.Houi_Str, &f.HOUI_STR_DE, &f.HOUI_STR_IRI, &f.HOUI_STR_DE_MOON, &f.HOUI_STR_IRI_MOON}) {
    double az;
    if (!parse_bearing_text(label->caption(), az) || az < 0 || az > 360) {
      return quote(label->name(), label->caption());
    }
  }
  // The bearing text names the azimuth shown beside it.
  double houi, bracketed;
  parse_fixed_number(f.Houi.caption(), houi);
  parse_bearing_text(f.Houi_Str.caption(), bracketed);
  if (std::fabs(houi - bracketed) > 0.051) {
    return quote("Houi", f.Houi.caption()) + ", " + quote("Houi_Str", f.Houi_Str.caption());
  }
  return {};
}

std::string check_new_moons(const TForm1& f, TDateTime now, std::string& checked_pair,
                            bool* in_last_second) {
  // The pair the window has just searched for or reused with this reading.
  const TDateTime last = f.new_moons().cached_last_new_moon;
  const TDateTime next = f.new_moons().cached_next_new_moon;
  const std::string& last_text = f.C_NewMoon_Last.caption();
  const std::string& next_text = f.C_NewMoon_Next.caption();
  const std::string where = " at " + format_date_time(now) + ": " + last_text + ", " + next_text;
  if (last_text != "Last: " + format_date_time(last) ||
      next_text != "Next: " + format_date_time(next)) {
    return "new moon labels are not the searched pair" + where;
  }
  if (!(last <= now)) return "last new moon after the clock" + where;
  const bool last_second = !(now < next);
  if (in_last_second) *in_last_second = last_second;
  if (last_second) {
    // Allowed only when the new moon itself is less than a second away; the
    // phase number wraps from 28 to 0 there. 10 ms covers the rounding of the
    // search's one-second step.
    const double a_second_later = now + 1.01 * day_of_seconds;
    if (now - next >= day_of_seconds || !(moon_phase(a_second_later) < moon_phase(now))) {
      return "next new moon not after the clock" + where;
    }
  }

  const std::string pair = last_text + next_text;
  if (pair == checked_pair) return {};
  std::int64_t last_seconds, next_seconds;
  if (!parse_date_time(std::string_view(last_text).substr(6), last_seconds) ||
      !parse_date_time(std::string_view(next_text).substr(6), next_seconds)) {
    return "new moon labels unreadable" + where;
  }
  const auto distance_from_new = [](TDateTime t) {
    const double phase = moon_phase(t);
    return std::min(phase, 28 - phase);
  };
  // 0.002 of the phase scale is about three minutes of the moon's motion.
  if (distance_from_new(last) > 0.002 || distance_from_new(next) > 0.002) {
    return "a shown new moon is no new moon" + where;
  }
  // The time argument counts every fourth year as a leap year, 1900 and 2100
  // included, so it jumps by two days into 1900-03-01 and 2100-03-01 and
  // everything before the first or from the second on is shown a day off. A
  // lunation across either jump looks a day short; it is not measured.
  const auto straddles = [&](int year) {
    const std::int64_t jump = local_ms_of(year, 3, 1, 0, 0, 0, 0) / ms_per_second;
    return last_seconds < jump && jump <= next_seconds;
  };
  const double lunation_days = static_cast<double>(next_seconds - last_seconds) / seconds_per_day;
  if (!straddles(1900) && !straddles(2100) && (lunation_days < 29.2 || lunation_days > 29.9)) {
    return "not one lunation apart" + where;
  }
  checked_pair = pair;
  return {};
}

namespace {

template <class Body>
double above_target(TDateTime t, double latitude, double longitude, target_altitude target) {
  const Body body(t);
  return altitude(body, latitude, longitude) - (body.*target)();
}

// A plain scan of the searched day, independent of the search under test:
// the altitude every five minutes from midnight to 23:59:59, the minute of
// the first crossing of the target in the asked direction that the search
// must find, or -1 when there is none. The search samples every half hour,
// so a crossing undone by one back within about half an hour may slip
// between its samples (sky/crossing.h): such a pair is not demanded.
template <class Body>
int first_required_crossing(TDateTime midnight, bool rising, target_altitude target,
                            double latitude, double longitude) {
  constexpr int step_minutes = 5;
  constexpr int samples = 24 * 60 / step_minutes + 1;  // the last at 23:59:59
  constexpr int pair_window = 35 / step_minutes;       // steps: half an hour and one step
  int changes[samples];  // +1 rising, -1 falling, 0 none: the sign change up to sample i
  double previous = 0;
  for (int i = 0; i < samples; ++i) {
    const double seconds = i + 1 < samples ? i * step_minutes * 60.0 : 86399.0;
    const double d =
        above_target<Body>(midnight + seconds * day_of_seconds, latitude, longitude, target);
    changes[i] = i == 0 || (previous < 0) == (d < 0) ? 0 : (d < 0 ? -1 : +1);
    previous = d;
  }
  const int wanted = rising ? +1 : -1;
  for (int i = 1; i < samples; ++i) {
    if (changes[i] != wanted) continue;
    bool undone = false;
    for (int j = std::max(1, i - pair_window); j <= std::min(samples - 1, i + pair_window); ++j) {
      undone = undone || changes[j] == -wanted;
    }
    if (!undone) return i * step_minutes;
  }
  return -1;
}

template <class Body>
std::string check_event(const TLabel& time_label, const TLabel* bearing_label, bool rising,
                        target_altitude target, TDateTime now, double latitude, double longitude,
                        event_tally& tally) {
  int seconds;
  if (!parse_clock_time(time_label.caption(), seconds)) {
    return quote(time_label.name(), time_label.caption());
  }
  const auto where = [&] {
    char site[64];
    std::snprintf(site, sizeof site, " (%.3f, %.3f) on ", latitude, longitude);
    return quote(time_label.name(), time_label.caption()) + site + format_date_time(now) +
           (bearing_label ? ", " + quote(bearing_label->name(), bearing_label->caption()) : "");
  };
  // The day count jumps at two midnights, see check_new_moons.
  const TDateTime midnight = day_number(now);
  if (seconds == 0) {
    // Midnight is also what a day without the event shows; whether the day
    // has one is decided by the plain scan, not by the search.
    const int minute = first_required_crossing<Body>(midnight, rising, target, latitude, longitude);
    if (minute < 0) {
      if (bearing_label &&
          bearing_label->caption() != bearing_text(azimuth(Body(0), latitude, longitude))) {
        return "no event, but not the bearing at date-time 0: " + where();
      }
      ++tally.missing;
      return {};
    }
    if (minute > 5) {
      char found[48];
      std::snprintf(found, sizeof found, "missed a crossing near %02d:%02d: ", minute / 60,
                    minute % 60);
      return found + where();
    }
  }
  // The search stops within a second of the crossing and the label drops
  // the milliseconds: the crossing lies between one second before the shown
  // time and two after it, and within the searched day, midnight to
  // 23:59:59.
  const TDateTime shown = midnight + seconds * day_of_seconds;
  const TDateTime early = std::max(shown - day_of_seconds, midnight);
  const TDateTime late = std::min(shown + 2 * day_of_seconds, midnight + 86399 * day_of_seconds);
  const double before = above_target<Body>(early, latitude, longitude, target);
  const double after = above_target<Body>(late, latitude, longitude, target);
  if (rising ? !(before <= 0 && after >= 0) : !(before >= 0 && after <= 0)) {
    return "no crossing at the shown time: " + where();
  }
  if (bearing_label) {
    double shown_azimuth;
    parse_bearing_text(bearing_label->caption(), shown_azimuth);
    const double az = azimuth(Body(shown + 0.5 * day_of_seconds), latitude, longitude);
    if (angular_distance(az, shown_azimuth) > 0.1) return "bearing off the event: " + where();
  }
  ++tally.crossings;
  return {};
}

}  // namespace

std::string check_daily_events(const TForm1& f, TDateTime now, double latitude, double longitude,
                               event_tally* tally) {
  event_tally ignored;
  event_tally& t = tally ? *tally : ignored;
  const target_altitude horizon = &astro::horizon_altitude;
  const target_altitude twilight = &astro::twilight_altitude;
  for (const std::string& failure : {
           check_event<sun>(f.JIKOKU_AKE, nullptr, true, twilight, now, latitude, longitude, t),
           check_event<sun>(f.JIKOKU_DE, &f.HOUI_STR_DE, true, horizon, now, latitude, longitude,
                            t),
           check_event<sun>(f.JIKOKU_IRI, &f.HOUI_STR_IRI, false, horizon, now, latitude, longitude,
                            t),
           check_event<sun>(f.JIKOKU_KURE, nullptr, false, twilight, now, latitude, longitude, t),
           check_event<moon>(f.JIKOKU_DE_MOON, &f.HOUI_STR_DE_MOON, true, horizon, now, latitude,
                             longitude, t),
           check_event<moon>(f.JIKOKU_IRI_MOON, &f.HOUI_STR_IRI_MOON, false, horizon, now, latitude,
                             longitude, t),
       }) {
    if (!failure.empty()) return failure;
  }
  return {};
}

// ---------------------------------------------------------------------------

model_run::model_run(const std::string& sites_file, TDateTime start) : now_(start) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tovalin-stress-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  const std::string file = dir_ + "/Tovalin.ini";
  std::ofstream(file, std::ios::binary) << sites_file;

  platform_services services;
  services.clock = [this] { return now_; };
  services.load_icon = [](const std::string& name) {
    return std::vector<unsigned char>(name.begin(), name.end());
  };
  services.sites_file_name = file;
  form_ = create_main_form(std::move(services),
                           [this](const std::string& message) { errors_.push_back(message); });
}

model_run::~model_run() {
  destroy_main_form(std::move(form_), [](const std::string&) {});
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void model_run::at(TDateTime now, const std::function<void(TForm1&)>& handler) {
  now_ = now;
  TForm1& f = *form_;
  dispatch_guarded([&f, &handler] { handler(f); },
                   [this](const std::string& message) { errors_.push_back(message); });
}

}  // namespace tovalin::stress
