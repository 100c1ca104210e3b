// The almanac window's costs as the user meets them, on Qt's offscreen
// platform: from a request (the next month, the chart's tab) to the window
// painted with it; and a keystroke in the sites editor's place search to its
// matches painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <clocale>

#include "gui/almanac_window.h"
#include "gui/application.h"
#include "gui/place_search_box.h"

namespace tovalin::gui {
namespace {

// Opening the window: its controls, the tz database's names in the zone
// field, the current month computed and the whole window painted.
void BM_AlmanacWindowOpen(benchmark::State& state) {
  const TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  for (auto _ : state) {
    almanac_window window(
        almanac_browser({{{"大阪", 34.6937, 135.5023}, ""}}, 0, {}, [&now] { return now; }),
        [](const std::string&) {});
    window.show();
    benchmark::DoNotOptimize(window.grab().size());
  }
}
BENCHMARK(BM_AlmanacWindowOpen)->Unit(benchmark::kMillisecond);

// The next (then the previous) month: computed, the table filled and sized
// to its texts, the whole window painted.
void BM_AlmanacWindowNextMonth(benchmark::State& state) {
  const TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  almanac_window window(
      almanac_browser({{{"大阪", 34.6937, 135.5023}, ""}}, 0, {}, [&now] { return now; }),
      [](const std::string&) {});
  window.show();
  auto* next = window.findChild<QPushButton*>(QStringLiteral("NextMonth"));
  auto* previous = window.findChild<QPushButton*>(QStringLiteral("PreviousMonth"));
  bool forward = true;
  for (auto _ : state) {
    (forward ? next : previous)->click();
    forward = !forward;
    benchmark::DoNotOptimize(window.grab().size());
  }
}
BENCHMARK(BM_AlmanacWindowNextMonth)->Unit(benchmark::kMillisecond);

// The year chart's tab for another year: its year computed and painted.
void BM_AlmanacWindowChartOfAnotherYear(benchmark::State& state) {
  const TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  almanac_window window(
      almanac_browser({{{"大阪", 34.6937, 135.5023}, ""}}, 0, {}, [&now] { return now; }),
      [](const std::string&) {});
  window.show();
  window.findChild<QTabWidget*>(QStringLiteral("AlmanacTabs"))->setCurrentIndex(1);
  auto* next = window.findChild<QPushButton*>(QStringLiteral("NextYear"));
  auto* previous = window.findChild<QPushButton*>(QStringLiteral("PreviousYear"));
  bool forward = true;
  for (auto _ : state) {
    (forward ? next : previous)->click();
    forward = !forward;
    benchmark::DoNotOptimize(window.grab().size());
  }
}
BENCHMARK(BM_AlmanacWindowChartOfAnotherYear)->Unit(benchmark::kMillisecond);

// A keystroke in the place search, the gazetteer read already (the editor
// starts reading it when it opens): the query over every place, the list of
// matches refilled and the box painted.
void BM_PlaceSearchKeystroke(benchmark::State& state) {
  places::gazetteer gazetteer("ja");
  gazetteer.load();
  place_search_box box(gazetteer, [](const places::place&) {});
  box.resize(600, 160);
  box.show();
  auto* field = box.findChild<QLineEdit*>(QStringLiteral("PlaceSearch"));
  bool whole = true;
  for (auto _ : state) {
    field->setText(QString::fromUtf8(whole ? "かまくら" : "かまく"));
    whole = !whole;
    benchmark::DoNotOptimize(box.grab().size());
  }
}
BENCHMARK(BM_PlaceSearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovalin::gui

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setlocale(LC_ALL, "");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "");
  tovalin::gui::configure_application(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
