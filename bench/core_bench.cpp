// Costs of the computations behind the window, with libnova's rise and set
// for the same day and site as the yardstick a C++ developer would reach for.

#include <benchmark/benchmark.h>

#include "ephemeris/moon.h"
#include "ephemeris/sun.h"
#include "sky/coordinates.h"
#include "sky/events.h"
#include "sky/lunation.h"
#include "text/bearing.h"
#include "text/label_format.h"
#include "text/number_text.h"

#ifdef TOVALIN_HAVE_LIBNOVA
#include <libnova/lunar.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>
#endif

namespace tovalin {
namespace {

constexpr double osaka_latitude = 34.6937;
constexpr double osaka_longitude = 135.5023;
const TDateTime tick_time = encode_date_time(2010, 3, 10, 21, 0, 5);

// What a plain tick computes for the moon tab, the new moons cached.
void BM_RefreshComputation(benchmark::State& state) {
  new_moon_cache new_moons;
  last_new_moon(new_moons, tick_time);
  for (auto _ : state) {
    benchmark::DoNotOptimize(moon_phase(tick_time));
    benchmark::DoNotOptimize(moon_age(new_moons, tick_time));
    const moon body(tick_time);
    benchmark::DoNotOptimize(sky_position_of(body, osaka_latitude, osaka_longitude));
    benchmark::DoNotOptimize(sidereal_time(tick_time, osaka_latitude, osaka_longitude));
    benchmark::DoNotOptimize(last_new_moon(new_moons, tick_time));
    benchmark::DoNotOptimize(next_new_moon(new_moons, tick_time));
  }
}
BENCHMARK(BM_RefreshComputation);

template <class Body>
double event_with_azimuth(TDateTime (*search)(astro&, double, double), TDateTime day) {
  Body body(day);
  const TDateTime t = search(body, osaka_latitude, osaka_longitude);
  return azimuth(Body(t), osaka_latitude, osaka_longitude);
}

// One day of the daily panel: six searches and four azimuths.
void BM_DailyEvents(benchmark::State& state) {
  TDateTime day = encode_date_time(2010, 1, 1, 12);
  for (auto _ : state) {
    sun for_dawn(day), for_dusk(day);
    benchmark::DoNotOptimize(dawn_time(for_dawn, osaka_latitude, osaka_longitude));
    benchmark::DoNotOptimize(event_with_azimuth<sun>(rise_time, day));
    benchmark::DoNotOptimize(event_with_azimuth<sun>(set_time, day));
    benchmark::DoNotOptimize(dusk_time(for_dusk, osaka_latitude, osaka_longitude));
    benchmark::DoNotOptimize(event_with_azimuth<moon>(rise_time, day));
    benchmark::DoNotOptimize(event_with_azimuth<moon>(set_time, day));
    day += 1;  // a new day every time: the moon's events move through the day
    if (day > encode_date_time(2011, 1, 1)) day = encode_date_time(2010, 1, 1, 12);
  }
}
BENCHMARK(BM_DailyEvents);

void BM_NewMoonSearchFromEmptyCache(benchmark::State& state) {
  TDateTime t = tick_time;
  for (auto _ : state) {
    new_moon_cache empty;
    search_new_moons(empty, t);
    t += 1.37;  // sample every position within the lunation
    if (t > tick_time + 365) t = tick_time;
  }
}
BENCHMARK(BM_NewMoonSearchFromEmptyCache);

void BM_FormatLabels(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(locale_fixed(123.4567, 6, 3));
    benchmark::DoNotOptimize(bearing_text(123.4567));
    benchmark::DoNotOptimize(format_date_time(tick_time));
  }
}
BENCHMARK(BM_FormatLabels);

#ifdef TOVALIN_HAVE_LIBNOVA
// The same day's sun rise, set and twilight and moon rise and set with libnova.
void BM_LibnovaDailyEvents(benchmark::State& state) {
  ln_lnlat_posn site{osaka_longitude, osaka_latitude};
  double jd = encode_date_time(2010, 1, 1, 12) + 2415018.5 - 9.0 / 24;
  for (auto _ : state) {
    ln_rst_time sun_rst{}, twilight{}, moon_rst{};
    benchmark::DoNotOptimize(ln_get_solar_rst(jd, &site, &sun_rst));
    benchmark::DoNotOptimize(ln_get_solar_rst_horizon(jd, &site, -7.361, &twilight));
    benchmark::DoNotOptimize(ln_get_lunar_rst(jd, &site, &moon_rst));
    jd += 1;
    if (jd > 2455563.0) jd -= 365;
  }
}
BENCHMARK(BM_LibnovaDailyEvents);
#endif

}  // namespace
}  // namespace tovalin
