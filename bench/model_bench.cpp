// Costs of the window models: the main window's plain tick and start-up, the
// almanac window's month and year chart.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/TovalinUnit1.h"
#include "app/almanac_browser.h"
#include "app/icon_file.h"

namespace tovalin {
namespace {

// A working directory holding a sites file and the two icons, for the process.
class bench_directory {
 public:
  bench_directory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tovalin-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    const std::filesystem::path assets = std::filesystem::path(TOVALIN_SOURCE_DIR) / "assets";
    for (const char* icon : {"Tovalin_sun.ico", "Tovalin_moon.ico"}) {
      std::filesystem::copy_file(assets / icon, path_ / icon);
    }
    std::ofstream(path_ / "Tovalin.ini")
        << "[大阪]\nIDO=34.6937\nKEIDO=135.5023\n[SYSTEM]\nINDEX=0\n";
    std::filesystem::current_path(path_);
  }
  ~bench_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

platform_services services_at(const TDateTime* now) {
  platform_services services = system_platform();
  services.clock = [now] { return *now; };
  return services;
}

const auto ignore_error = [](const std::string&) {};

// A plain tick on the moon tab: the new moons cached, the day unchanged.
void BM_UpdateDisplayTick(benchmark::State& state) {
  static bench_directory dir;
  TDateTime now = encode_date_time(2010, 3, 10, 21, 0, 5);
  auto form = create_main_form(services_at(&now), ignore_error);
  form->MainTab.user_select(1);
  for (auto _ : state) {
    now += 1.0 / 86400000;  // a millisecond: never leaves the day
    form->Timer1.tick();
  }
}
BENCHMARK(BM_UpdateDisplayTick);

// From building the window to its first full refresh: sites file, icon,
// new-moon search from an empty cache and the day's six searches.
void BM_StartUp(benchmark::State& state) {
  static bench_directory dir;
  TDateTime now = encode_date_time(2010, 3, 10, 21, 0, 5);
  for (auto _ : state) {
    auto form = create_main_form(services_at(&now), ignore_error);
    benchmark::DoNotOptimize(form->JIKOKU_IRI_MOON.caption());
    now += 1.37;  // another lunation position each time
    if (now > encode_date_time(2011, 3, 10)) now = encode_date_time(2010, 3, 10, 21, 0, 5);
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

almanac_browser osaka_almanac(const TDateTime* now) {
  return almanac_browser({{{"大阪", 34.6937, 135.5023}, ""}}, 0, {}, [now] { return *now; });
}

// The almanac window's month from the request: the month next to the one
// shown, its days computed (the main window's six events with bearings,
// the day length, the moon at noon, the phases) and made rows.
void BM_AlmanacMonth(benchmark::State& state) {
  const TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  almanac_browser view = osaka_almanac(&now);
  int step = 1;
  for (auto _ : state) {
    view.move_months(step);
    step = -step;
    benchmark::DoNotOptimize(view.rows().size());
  }
}
BENCHMARK(BM_AlmanacMonth)->Unit(benchmark::kMillisecond);

// The almanac window's month in a year the window has not shown: its days
// as above and the calendar of a year computed afresh (24 solar terms, the
// seasonal days, the holidays, a span of lunisolar months).
void BM_AlmanacMonthNewYear(benchmark::State& state) {
  const TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  int year = 1950;
  for (auto _ : state) {
    state.PauseTiming();
    almanac_browser view = osaka_almanac(&now);
    view.show_month({year, 6});
    year = year == 2050 ? 1950 : year + 1;
    state.ResumeTiming();
    benchmark::DoNotOptimize(view.rows().size());
  }
}
BENCHMARK(BM_AlmanacMonthNewYear)->Unit(benchmark::kMillisecond);

// The year chart of another year: a year's twilights, sunrises and sunsets,
// transits, day lengths and phases, and the chart's regions.
void BM_AlmanacYearChart(benchmark::State& state) {
  const TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  almanac_browser view = osaka_almanac(&now);
  int step = 1;
  for (auto _ : state) {
    view.move_years(step);
    step = -step;
    benchmark::DoNotOptimize(view.chart().regions.size());
  }
}
BENCHMARK(BM_AlmanacYearChart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovalin
