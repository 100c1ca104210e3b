// The almanac's costs, measured beside the same work done otherwise: the
// window's separate searches, and libnova's rise and set; scripts/
// bench_almanac.sh adds PyEphem's time for the same six events and prints
// the ratios.

#include <benchmark/benchmark.h>

#include <sstream>

#include "documents/document.h"
#include "documents/formats.h"
#include "documents/html.h"
#include "sky/day_events.h"

#ifdef TOVALIN_HAVE_LIBNOVA
#include <libnova/lunar.h>
#include <libnova/rise_set.h>
#include <libnova/solar.h>
#endif

namespace tovalin {
namespace {

const almanac::site osaka{"大阪", 34.6937, 135.5023};
constexpr almanac::date_span year_2026{{2026, 1, 1}, 365};

// The window's six events with their bearings for a year, each day's
// searches sharing their samples.
void BM_AlmanacYearSixEvents(benchmark::State& state) {
  const almanac::time_zone tokyo("Asia/Tokyo");
  for (auto _ : state) {
    almanac::calculator calc(osaka, tokyo, almanac::day_request::window_panel());
    benchmark::DoNotOptimize(calc.days(year_2026));
  }
}
BENCHMARK(BM_AlmanacYearSixEvents)->Unit(benchmark::kMillisecond);

// The same year as the window computes it: six searches of their own a day
// and four azimuths.
void BM_SeparateSearchesYearSixEvents(benchmark::State& state) {
  for (auto _ : state) {
    for (int d = 0; d < year_2026.days; ++d) {
      const TDateTime day = encode_date_time(2026, 1, 1) + d;
      for (const day_event_row& row : window_events()) {
        benchmark::DoNotOptimize(find_day_event(row.event, day, osaka.latitude, osaka.longitude));
      }
    }
  }
}
BENCHMARK(BM_SeparateSearchesYearSixEvents)->Unit(benchmark::kMillisecond);

// Every astronomical quantity of the almanac (the fourteen events, day
// length, the moon at noon, the precise phases) for a year and for a month,
// without the Japanese calendar.
almanac::day_request astronomy() {
  almanac::day_request r = almanac::day_request::everything();
  r.calendar = false;
  return r;
}

void BM_AlmanacYearEverything(benchmark::State& state) {
  const almanac::time_zone tokyo("Asia/Tokyo");
  for (auto _ : state) {
    almanac::calculator calc(osaka, tokyo, astronomy());
    benchmark::DoNotOptimize(calc.days(year_2026));
  }
}
BENCHMARK(BM_AlmanacYearEverything)->Unit(benchmark::kMillisecond);

void BM_AlmanacMonthEverything(benchmark::State& state) {
  const almanac::time_zone tokyo("Asia/Tokyo");
  for (auto _ : state) {
    almanac::calculator calc(osaka, tokyo, astronomy());
    benchmark::DoNotOptimize(calc.days(almanac::month_span(2026, 3)));
  }
}
BENCHMARK(BM_AlmanacMonthEverything)->Unit(benchmark::kMillisecond);

// The Japanese calendar's columns alone for a year (its terms, seasonal
// days, holidays and two lunisolar spans), and the same year with them
// beside every other quantity.
void BM_AlmanacYearCalendarColumns(benchmark::State& state) {
  const almanac::time_zone tokyo("Asia/Tokyo");
  almanac::day_request calendar_only;
  calendar_only.calendar = true;
  for (auto _ : state) {
    almanac::calculator calc(osaka, tokyo, calendar_only);
    benchmark::DoNotOptimize(calc.days(year_2026));
  }
}
BENCHMARK(BM_AlmanacYearCalendarColumns)->Unit(benchmark::kMillisecond);

void BM_AlmanacYearEverythingWithCalendar(benchmark::State& state) {
  const almanac::time_zone tokyo("Asia/Tokyo");
  for (auto _ : state) {
    almanac::calculator calc(osaka, tokyo, almanac::day_request::everything());
    benchmark::DoNotOptimize(calc.days(year_2026));
  }
}
BENCHMARK(BM_AlmanacYearEverythingWithCalendar)->Unit(benchmark::kMillisecond);

// A year with every column (the calendar's included), computed and written
// in each format the tool has (a new format in documents::file_formats() is
// measured here too).
void BM_AlmanacYearWritten(benchmark::State& state) {
  const auto& format = documents::file_formats()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(format.name);
  const almanac::time_zone tokyo("Asia/Tokyo");
  std::vector<documents::quantity> all;
  for (const documents::quantity_row& row : documents::quantity_table) all.push_back(row.id);
  documents::render_context context;
  context.generator = "bench";
  context.now = encode_date_time(2026, 3, 1, 12);
  for (auto _ : state) {
    const documents::document doc =
        documents::make_document(osaka, tokyo, year_2026, all, documents::language::ja);
    std::ostringstream out;
    format.write(std::span(&doc, 1), context, out);
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(BM_AlmanacYearWritten)
    ->DenseRange(0, static_cast<int>(documents::file_formats().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// A whole year with every quantity, computed and rendered as the printable
// page: twelve month tables with their phase pictures and the year chart.
void BM_AlmanacYearHtml(benchmark::State& state) {
  const almanac::time_zone tokyo("Asia/Tokyo");
  std::vector<documents::quantity> all;
  for (const documents::quantity_row& row : documents::quantity_table) all.push_back(row.id);
  for (auto _ : state) {
    const documents::document doc = documents::make_document(
        osaka, tokyo, year_2026, all, documents::language::ja, {.year_chart = true});
    benchmark::DoNotOptimize(documents::render_html(std::span(&doc, 1), {}));
  }
}
BENCHMARK(BM_AlmanacYearHtml)->Unit(benchmark::kMillisecond);

#ifdef TOVALIN_HAVE_LIBNOVA
// libnova's rise, set and twilight of the sun and rise and set of the moon
// for the same year and site.
void BM_LibnovaYear(benchmark::State& state) {
  ln_lnlat_posn site{osaka.longitude, osaka.latitude};
  for (auto _ : state) {
    for (int d = 0; d < year_2026.days; ++d) {
      const double jd = encode_date_time(2026, 1, 1, 12) + d + 2415018.5 - 9.0 / 24;
      ln_rst_time sun_rst{}, twilight{}, moon_rst{};
      benchmark::DoNotOptimize(ln_get_solar_rst(jd, &site, &sun_rst));
      benchmark::DoNotOptimize(ln_get_solar_rst_horizon(jd, &site, -7.361, &twilight));
      benchmark::DoNotOptimize(ln_get_lunar_rst(jd, &site, &moon_rst));
    }
  }
}
BENCHMARK(BM_LibnovaYear)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace tovalin
