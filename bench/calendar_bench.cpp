// The calendar's costs: a year's summary (target < 50 ms) and the
// lunisolar date of a date once its span is computed (target < 1 ms).

#include <benchmark/benchmark.h>

#include <sstream>

#include "calendar/koyomi.h"
#include "calendar/lunisolar.h"
#include "documents/koyomi_writers.h"

namespace tovalin {
namespace {

using calendar::sys_days;

// The calendar's part of the koyomi for a year (the moon's, its eclipse
// search, left out), then its JSON.
void BM_KoyomiYear(benchmark::State& state) {
  int year = 2026;
  for (auto _ : state) {
    const almanac::koyomi_record k{calendar::make_koyomi(year), std::nullopt};
    std::ostringstream out;
    documents::write_koyomi_json(k, {}, out);
    benchmark::DoNotOptimize(out.str().size());
    year = year == 2035 ? 2026 : year + 1;  // no year twice in a row
  }
}
BENCHMARK(BM_KoyomiYear)->Unit(benchmark::kMillisecond);

// The lunisolar date of any day of 2026 with the calendar warm.
void BM_LunisolarDateWarm(benchmark::State& state) {
  calendar::lunisolar_calendar lunisolar;
  const sys_days first{std::chrono::year{2026} / 1 / 1};
  for (int d = 0; d < 365; ++d) lunisolar.date_of(first + std::chrono::days{d});
  int d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lunisolar.date_of(first + std::chrono::days{d}));
    d = (d + 37) % 365;
  }
}
BENCHMARK(BM_LunisolarDateWarm)->Unit(benchmark::kMicrosecond);

// The first date of a span: its new moons and principal terms computed.
void BM_LunisolarDateCold(benchmark::State& state) {
  for (auto _ : state) {
    calendar::lunisolar_calendar lunisolar;
    benchmark::DoNotOptimize(lunisolar.date_of(sys_days{std::chrono::year{2026} / 6 / 1}));
  }
}
BENCHMARK(BM_LunisolarDateCold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovalin
