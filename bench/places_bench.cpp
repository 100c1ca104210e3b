// The gazetteer's costs: reading the GeoNames places and their Japanese
// names into the index and building the municipalities' index (once, at the
// first search), and one query over both sources (each keystroke in the
// sites editor's search; the target is under 5 ms).

#include <benchmark/benchmark.h>

#include "places/gazetteer.h"
#include "places/municipalities.h"

namespace tovalin::places {
namespace {

void BM_GazetteerLoad(benchmark::State& state) {
  for (auto _ : state) {
    gazetteer g("ja");
    g.load();
    benchmark::DoNotOptimize(g.size());
  }
}
BENCHMARK(BM_GazetteerLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// The 1,916 municipalities' keys from the compiled-in table.
void BM_MunicipalitiesBuild(benchmark::State& state) {
  for (auto _ : state) {
    municipality_index index;
    benchmark::DoNotOptimize(index.size());
  }
}
BENCHMARK(BM_MunicipalitiesBuild)->Unit(benchmark::kMillisecond);

// What people type, from a first letter to a whole name with a slip.
const char* const queries[] = {
    "鎌倉",                     // kanji, a whole name
    "Kamakura",                 // romaji
    "かまくら",                 // kana, matched through its romaji
    "ＫＡＭＡ",                 // full-width, many beginnings
    "K",                        // one letter: thousands of beginnings, the best 12 kept
    "kamakra",                  // a slip: no name matches, so the near misses are sought
    "Sendai, Miyagi",           // narrowed by the prefecture
    "xyzzyq",                   // nothing at all: every near-miss test made
    "府中",                     // three municipalities, Japan first
    "ＫＯＣＨＩ",               // full-width: 高知 before Kochi in India
    "とやま",                   // a reading
    "ちゅうおうく",             // a dozen wards
    "さっぽろし ちゅうおうく",  // no place of GeoNames: its near misses skipped
};

void BM_GazetteerQuery(benchmark::State& state) {
  static gazetteer g("ja");
  g.load();
  const char* query = queries[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(g.search(query, 12));
  state.SetLabel(query);
}
BENCHMARK(BM_GazetteerQuery)->DenseRange(0, std::size(queries) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovalin::places
