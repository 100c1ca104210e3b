// The eclipses' costs: every eclipse of the model's two centuries (target
// < 1 s) and one eclipse's circumstances at a site (target < 5 ms).

#include <benchmark/benchmark.h>

#include "eclipses/local.h"
#include "eclipses/moon_distance.h"
#include "precise/time_scales.h"

namespace tovalin {
namespace {

// 1900-03-01 to 2100-02-28: about 450 solar and 460 lunar eclipses, with
// every lunar contact.
void BM_AllEclipses1900To2100(benchmark::State& state) {
  const double from = precise::julian_date(1900, 3, 1);
  const double to = precise::julian_date(2100, 3, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(eclipses::solar_eclipses(from, to).size());
    benchmark::DoNotOptimize(eclipses::lunar_eclipses(from, to).size());
  }
}
BENCHMARK(BM_AllEclipses1900To2100)->Unit(benchmark::kMillisecond);

// The 2012 annular eclipse's contacts, magnitude and obscuration at Tokyo,
// the eclipse found once.
void BM_LocalSolarCircumstances(benchmark::State& state) {
  const double day = precise::julian_date(2012, 5, 20);
  const eclipses::solar_eclipse e = eclipses::solar_eclipses(day, day + 2).front();
  for (auto _ : state)
    benchmark::DoNotOptimize(eclipses::local_circumstances(e, {35.6581, 139.7414, 0}).magnitude);
}
BENCHMARK(BM_LocalSolarCircumstances)->Unit(benchmark::kMillisecond);

// A year's perigees and apogees.
void BM_ApsidesOfAYear(benchmark::State& state) {
  const double from = precise::julian_date(2026, 1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(eclipses::apsides(from, from + 365).size());
}
BENCHMARK(BM_ApsidesOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovalin
