// The eclipses' costs: every eclipse of the model's two centuries (target
// < 1 s), one eclipse's circumstances at a site (target < 5 ms) and the
// next eclipse seen from a site, from any date (target < 50 ms).

#include <benchmark/benchmark.h>

#include "eclipses/local.h"
#include "eclipses/moon_distance.h"
#include "eclipses/seen.h"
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

// The contacts, magnitude and obscuration at Tokyo of the 2012 annular
// eclipse and the 2009 total one in turn, the eclipses found once: the
// local searches keep the last eclipse's track, and each iteration here
// builds one.
void BM_LocalSolarCircumstances(benchmark::State& state) {
  const double may_2012 = precise::julian_date(2012, 5, 20);
  const double july_2009 = precise::julian_date(2009, 7, 21);
  const eclipses::solar_eclipse e[] = {eclipses::solar_eclipses(may_2012, may_2012 + 2).front(),
                                       eclipses::solar_eclipses(july_2009, july_2009 + 2).front()};
  int i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        eclipses::local_circumstances(e[i++ % 2], {35.6581, 139.7414, 0}).magnitude);
}
BENCHMARK(BM_LocalSolarCircumstances)->Unit(benchmark::kMillisecond);

// The next eclipse of either kind seen from a site, from one of 40 dates
// spread over 1900-2095 in turn (each iteration one search): the command's
// --next and the window's tab. Sites: 鎌倉 and 札幌.
void next_seen(benchmark::State& state, bool solar, bool lunar) {
  const eclipses::site sites[] = {{35.3192, 139.5467, 0}, {43.0618, 141.3545, 0}};
  const double first = precise::julian_date(1900, 3, 1);
  const double end = precise::julian_date(2100, 3, 1);
  int i = 0;
  for (auto _ : state) {
    const double from = first + (i % 40) * (195 * 365.25 / 40) + (i % 7) * 31.1;
    const eclipses::site& s = sites[i % 2];
    ++i;
    const auto found =
        eclipses::next_eclipses(from, end, 1, solar, lunar,
                                [&s](const eclipses::any_eclipse& e) { return seen_from(e, s); });
    benchmark::DoNotOptimize(found.size());
  }
}
void BM_NextSeenEclipse(benchmark::State& state) {
  next_seen(state, true, true);
}
BENCHMARK(BM_NextSeenEclipse)->Unit(benchmark::kMillisecond);

// The same for solar eclipses only, which a site sees once in years.
void BM_NextSeenSolarEclipse(benchmark::State& state) {
  next_seen(state, true, false);
}
BENCHMARK(BM_NextSeenSolarEclipse)->Unit(benchmark::kMillisecond);

// A year's perigees and apogees.
void BM_ApsidesOfAYear(benchmark::State& state) {
  const double from = precise::julian_date(2026, 1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(eclipses::apsides(from, from + 365).size());
}
BENCHMARK(BM_ApsidesOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovalin
