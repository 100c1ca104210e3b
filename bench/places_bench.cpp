// The gazetteer's costs: reading the GeoNames places and their Japanese
// names into the index and building the municipalities' index (once, at the
// very first search), reading both back from the user's cache (every later
// process's first search), and one query over both sources (each keystroke
// in the sites editor's search; the target is under 5 ms).

#include <benchmark/benchmark.h>

#include "places/gazetteer.h"
#include "places/municipalities.h"
#include "places/search_indexes.h"

namespace tovalin::places {
namespace {

void BM_GazetteerBuild(benchmark::State& state) {
  for (auto _ : state) {
    const search_indexes built = build_search_indexes("ja", default_catalogue_dir);
    benchmark::DoNotOptimize(built.world->size());
  }
}
BENCHMARK(BM_GazetteerBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// The kept indexes read back, checked and made searchable (the cache is the
// user's, filled by the first load).
void BM_GazetteerKeptRead(benchmark::State& state) {
  gazetteer("ja").load();
  const std::string path = index_cache_path("ja");
  const std::string stamp = index_stamp("ja", default_catalogue_dir);
  for (auto _ : state) {
    const std::optional<search_indexes> kept = read_index_cache(path, stamp);
    if (!kept) state.SkipWithError("no kept indexes: no cache folder, or it cannot be written");
    benchmark::DoNotOptimize(kept);
  }
}
BENCHMARK(BM_GazetteerKeptRead)->Unit(benchmark::kMillisecond);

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
