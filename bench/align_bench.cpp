// The sun and the moon on a summit: a year's alignments of both bodies for
// one site and one summit (target < 50 ms).

#include <benchmark/benchmark.h>

#include "geodesy/alignments.h"

namespace tovalin {
namespace {

// サンシャイン60's deck and 富士山<剣ヶ峯>, 2027: every crossing of the
// summit's apparent elevation by the sun and the moon, refined where it
// comes within two diameters.
void BM_AlignmentsOfAYear(benchmark::State& state) {
  geodesy::alignment_request r;
  r.observer = {35.72911, 139.71947, 251};
  r.summit = {35.36083333333333, 138.7275, 3776};
  r.from = {2027, 1, 1};
  r.to = {2028, 1, 1};
  for (auto _ : state) benchmark::DoNotOptimize(geodesy::search_alignments(r).found.size());
}
BENCHMARK(BM_AlignmentsOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovalin
