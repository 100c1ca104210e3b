// A year of the window's clock, compressed: a timer tick for every minute of
// 2025, and for every second of the four minutes around each local midnight
// and each new moon, with the user switching tabs and sites at random
// (seeded) and the system clock set back or forward by days for a while.
// After every refresh the window must show the clock, the new moons around
// it, the daily panel of the current day and site, and nothing may pile up.

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/clock.h"
#include "ephemeris/datetime.h"
#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"
#include "sky/lunation.h"
#include "stress/model_checks.h"
#include "text/label_format.h"
#include "text/number_text.h"

namespace tovalin::stress {
namespace {

struct site {
  const char* name;
  const char* latitude_text;  // as written in the file; nullptr: key absent
  const char* longitude_text;
};

// Ordinary and polar sites (midnight sun and polar night at Longyearbyen and
// the pole), both hemispheres, both sides of Greenwich, and one site without
// a longitude, which falls back on the default.
const site sites[] = {
    {"東京", "35.6895", "139.6917"},
    {"那覇", "26.2124", "127.6809"},
    {"ロングイェールビーン", "78.2232", "15.6267"},
    {"シドニー", "-33.8688", "151.2093"},
    {"アンカレッジ", "61.2181", "-149.9003"},
    {"南極点", "-90", "0"},
    {"鳥取", "35.5011", nullptr},
};
constexpr int site_count = static_cast<int>(std::size(sites));
constexpr double default_longitude = 133.8598;

std::string sites_file() {
  std::string text = "; 観測地点\r\n";
  for (const site& s : sites) {
    text += std::string("[") + s.name + "]\r\n";
    if (s.latitude_text) text += std::string("IDO=") + s.latitude_text + "\r\n";
    if (s.longitude_text) text += std::string("KEIDO=") + s.longitude_text + "\r\n";
  }
  return text + "[SYSTEM]\r\nINDEX=0\r\n";
}

double latitude_of(int index) {
  return std::strtod(sites[index].latitude_text, nullptr);
}
double longitude_of(int index) {
  const char* text = sites[index].longitude_text;
  return text ? std::strtod(text, nullptr) : default_longitude;
}

constexpr std::int64_t second_ms = 1000;
constexpr std::int64_t minute_ms = 60 * second_ms;
constexpr std::int64_t day_ms = 86400 * second_ms;
constexpr std::int64_t new_moon_window = 120;  // seconds either side, every second

// The clock reading at local Japan milliseconds from 1970, through the same
// conversion as the system clock.
TDateTime clock_at(std::int64_t local_ms) {
  return japan_time_from_unix_ms(local_ms - japan_offset_ms);
}

// Which seconds of the year get a tick, and how often the user acts (one
// tick in so many, on average).
struct schedule {
  std::int64_t sweep_step;      // seconds between ticks of the sweep of the year
  std::int64_t around_seconds;  // every second this close to a midnight
  std::uint64_t tab_change;
  std::uint64_t site_change;
  std::uint64_t clock_setting;
};

schedule schedule_for_build() {
  // Sanitized (and unoptimised) builds sweep every 5 minutes and the minute
  // either side of each midnight, a quarter of the ticks, with as many user
  // actions over the year; new moons keep their four minutes.
  return sanitized_build ? schedule{5 * 60, 60, 500, 750, 2500}
                         : schedule{60, 120, 2000, 3000, 10000};
}

// Local Japan milliseconds from 1970 of each new moon around the year, as the
// searches give it (within a second before the instant).
std::vector<std::int64_t> new_moons_between(std::int64_t first_ms, std::int64_t last_ms) {
  std::vector<std::int64_t> found;
  TDateTime t = date_time_of_local_ms(first_ms);
  const TDateTime end = date_time_of_local_ms(last_ms);
  new_moon_cache cache;
  while (t < end) {
    const TDateTime next = next_new_moon(cache, t);
    found.push_back(local_ms_of(1899, 12, 30, 0, 0, 0, 0) +
                    static_cast<std::int64_t>(std::llround(next * 86400.0)) * second_ms);
    t = next + 1.0 / 24;  // past the short interval before the instant
  }
  return found;
}

struct tally {
  std::int64_t ticks = 0;
  std::int64_t excursion_ticks = 0;
  int excursions = 0;
  int tab_changes = 0;
  int site_changes = 0;
  int typed_texts = 0;
  int panel_recomputations = 0;
  int last_second_of_lunation = 0;
};

TEST(SimulatedYear, EveryRefreshShowsTheClockTheNewMoonsAndTheDailyPanelOfTheDayAndSite) {
  const schedule plan = schedule_for_build();
  const std::int64_t year_start = local_ms_of(2025, 1, 1, 0, 0, 0, 0);
  const std::int64_t year_end = local_ms_of(2026, 1, 1, 0, 0, 0, 0);
  const std::vector<std::int64_t> new_moons = new_moons_between(year_start - day_ms, year_end);
  ASSERT_GE(new_moons.size(), 12u);

  std::mt19937_64 random(20250101);
  const auto chance = [&random](std::uint64_t one_in) { return random() % one_in == 0; };

  model_run run(sites_file(), clock_at(year_start));
  TForm1& f = run.form();
  tally count;
  int failures = 0;
  const auto failed = [&failures](const std::string& what) {
    if (what.empty()) return false;
    ADD_FAILURE() << what;
    return ++failures >= 5;
  };

  // What the daily panel was last computed for, as the window should track it.
  std::int32_t panel_day = -1;
  int panel_site = -2;
  daily_panel panel;
  std::string checked_new_moons;
  std::size_t heap_after_first_quarter = 0;
  long max_rss_after_first_quarter = 0;

  // Checks the window after a refresh at local time now_ms (Japan time, ms
  // from 1970). Returns true to stop the run.
  const auto check = [&](std::int64_t now_ms, bool tab_changed) {
    ++count.ticks;
    const TDateTime now = clock_at(now_ms);
    if (failed(run.errors().empty() ? "" : "error shown: " + run.errors().front())) return true;
    if (f.caption() != "Tovalin :" + expected_date_time(now_ms)) {
      return failed("caption \"" + f.caption() + "\" at " + expected_date_time(now_ms));
    }
    const int index = f.BashoSelect.item_index();
    if (index < 0 || index >= site_count || f.BashoSelect.text() != sites[index].name) {
      return failed("selector shows \"" + f.BashoSelect.text() + "\"");
    }
    const double latitude = latitude_of(index);
    const double longitude = longitude_of(index);
    if (f.FLatitude != latitude || f.FLongitude != longitude ||
        f.IDO.caption() != locale_fixed(latitude, 6, 3) ||
        f.KEIDO.caption() != locale_fixed(longitude, 6, 3)) {
      return failed(std::string("coordinates shown for ") + sites[index].name + ": " +
                    f.IDO.caption() + ", " + f.KEIDO.caption());
    }
    bool in_last_second = false;
    if (failed(check_new_moons(f, now, checked_new_moons, &in_last_second))) return true;
    if (in_last_second) ++count.last_second_of_lunation;

    // The panel is recomputed exactly when the day or the site changed.
    const daily_panel shown = shown_panel(f);
    if (day_number(now) != panel_day || index != panel_site) {
      panel_day = day_number(now);
      panel_site = index;
      panel = expected_panel(now, latitude, longitude);
      ++count.panel_recomputations;
    }
    if (shown != panel) {
      return failed(std::string("daily panel at ") + sites[index].name + " " +
                    expected_date_time(now_ms) + ": " + describe(shown) + "expected " +
                    describe(panel));
    }

    // The body panel and the icon follow the tab; checked against the core at
    // every tab change and every 60th tick.
    if (tab_changed || count.ticks % 60 == 0) {
      const bool moon_tab = f.MainTab.tab_index() == 1;
      const std::string icon = moon_tab ? "Tovalin_moon.ico" : "Tovalin_sun.ico";
      if (f.icon() != std::vector<unsigned char>(icon.begin(), icon.end())) {
        return failed("icon does not follow the tab");
      }
      const sun s(now);
      const moon m(now);
      const astro& body = moon_tab ? static_cast<const astro&>(m) : s;
      if (f.Koukei.caption() != locale_fixed(body.ecliptic().lambda, 6, 3) ||
          f.Koudo.caption() != locale_fixed(altitude(body, latitude, longitude), 6, 3)) {
        return failed("body panel is not the " + std::string(moon_tab ? "moon" : "sun") + "'s at " +
                      expected_date_time(now_ms));
      }
      if (failed(check_label_texts(f, f.caption()))) return true;
    }
    return false;
  };

  // User actions between two ticks of the timeline. Returns true to stop.
  const auto act = [&](std::int64_t now_ms) {
    const TDateTime now = clock_at(now_ms);
    if (chance(plan.tab_change)) {
      ++count.tab_changes;
      run.at(now, [](TForm1& form) { form.MainTab.user_select(1 - form.MainTab.tab_index()); });
      if (check(now_ms, true)) return true;
    }
    if (chance(plan.site_change)) {
      if (chance(4)) {
        // Typed text matches no site: the window goes back to the last one.
        ++count.typed_texts;
        run.at(now, [](TForm1& form) { form.BashoSelect.user_edit("札幌?"); });
      } else {
        ++count.site_changes;
        run.select_site(now, static_cast<int>(random() % site_count));
      }
      if (check(now_ms, false)) return true;
    }
    if (chance(plan.clock_setting)) {
      // The system clock set back or forward by 1 to 45 days and some
      // seconds, running there for up to a few hours, then set right.
      ++count.excursions;
      const std::int64_t days = 1 + static_cast<std::int64_t>(random() % 45);
      const std::int64_t shift = (random() % 2 ? days : -days) * day_ms +
                                 static_cast<std::int64_t>(random() % 86400) * second_ms;
      const std::int64_t step = random() % 2 ? second_ms : minute_ms;
      const int ticks = 1 + static_cast<int>(random() % 240);
      for (int i = 0; i < ticks; ++i) {
        const std::int64_t shifted = now_ms + shift + i * step;
        run.tick(clock_at(shifted));
        ++count.excursion_ticks;
        if (check(shifted, false)) return true;
      }
    }
    return false;
  };

  // The timeline: each second of the year that gets a tick, with the
  // millisecond a real timer would add (its ticks drift around the second).
  std::size_t moon_index = 0;
  for (std::int64_t s = 0; s * second_ms < year_end - year_start; ++s) {
    const std::int64_t second_start = year_start + s * second_ms;
    const std::int64_t from_midnight = s % 86400;
    while (moon_index < new_moons.size() &&
           new_moons[moon_index] < second_start - new_moon_window * second_ms) {
      ++moon_index;
    }
    const bool near_midnight =
        from_midnight <= plan.around_seconds || 86400 - from_midnight <= plan.around_seconds;
    const bool near_new_moon = moon_index < new_moons.size() &&
                               new_moons[moon_index] <= second_start + new_moon_window * second_ms;
    if (s % plan.sweep_step != 0 && !near_midnight && !near_new_moon) continue;

    const int drift = static_cast<int>(random() % 4);
    const std::int64_t ms = drift == 0 ? 0 : drift == 1 ? 999 : random() % 1000;
    const std::int64_t now_ms = second_start + ms;
    run.tick(clock_at(now_ms));
    if (check(now_ms, false) || act(now_ms)) break;

    if (heap_after_first_quarter == 0 && s == 86400 * 365 / 4) {
      heap_after_first_quarter = mallinfo2().uordblks;
      struct rusage usage;
      getrusage(RUSAGE_SELF, &usage);
      max_rss_after_first_quarter = usage.ru_maxrss;
    }
  }
  ASSERT_EQ(failures, 0);

  // Nothing may accumulate over the last three quarters of the year. The
  // sanitizer's own allocator neither reports to mallinfo2 nor frees at
  // once; there LeakSanitizer checks at exit instead.
  if (!sanitized_build) {
    const std::size_t heap_at_end = mallinfo2().uordblks;
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LE(heap_at_end, heap_after_first_quarter + 64 * 1024)
        << "heap in use grew from " << heap_after_first_quarter << " to " << heap_at_end
        << " bytes";
    EXPECT_LE(usage.ru_maxrss, max_rss_after_first_quarter + 4 * 1024)
        << "peak resident set grew from " << max_rss_after_first_quarter << " to "
        << usage.ru_maxrss << " KiB";
  }
  EXPECT_GE(count.excursions, 20);
  EXPECT_GE(count.tab_changes, 100);
  EXPECT_GE(count.site_changes, 50);

  std::printf(
      "simulated year: %lld ticks (%lld with the clock set off by days, %d such settings), %d "
      "tab changes, %d site choices, %d typed texts, %d daily panels, %d ticks in the last "
      "second of a lunation\n",
      static_cast<long long>(count.ticks), static_cast<long long>(count.excursion_ticks),
      count.excursions, count.tab_changes, count.site_changes, count.typed_texts,
      count.panel_recomputations, count.last_second_of_lunation);
  RecordProperty("ticks", std::to_string(count.ticks));
}

}  // namespace
}  // namespace tovalin::stress
