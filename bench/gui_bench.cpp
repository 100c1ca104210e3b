// The almanac window's and the tray icon's costs as the user meets them, on Qt's offscreen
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
#include "gui/main_window.h"
#include "gui/place_search_box.h"
#include "gui/tray.h"
#include "sky/lunation.h"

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
  place_search_box box(gazetteer, [](const place_match&) {});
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

// The main window's plain tick with its labels (Qt's setText included): the
// moon tab, the day unchanged; accessible names and tooltips add nothing here.
void BM_MainWindowTick(benchmark::State& state) {
  TDateTime now = encode_date_time(2010, 3, 10, 21, 0, 5);
  platform_services services = system_platform();
  services.clock = [&now] { return now; };
  services.load_icon = [](const std::string&) { return std::vector<unsigned char>{}; };
  services.sites_file_name = "/nonexistent/Tovalin.ini";  // no sites: the default site
  const auto ignore = [](const std::string&) {};
  auto form = create_main_form(services, ignore);
  main_window window(*form, ignore);
  form->MainTab.user_select(1);
  for (auto _ : state) {
    now += 1.0 / 86400000;  // a millisecond: never leaves the day
    form->Timer1.tick();
  }
}
BENCHMARK(BM_MainWindowTick)->Unit(benchmark::kMicrosecond);

// The tray icon's picture painted afresh at the size drawn (64 px), as when
// the phase's key changes (every hour or so).
void BM_TrayIconRepaint(benchmark::State& state) {
  double elongation = 100;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tray_picture(elongation, 35, 64).cacheKey());
    elongation += 3;
  }
}
BENCHMARK(BM_TrayIconRepaint)->Unit(benchmark::kMicrosecond);

// The check that runs each minute when the picture stays: the elongation
// and the key.
void BM_TrayIconUnchanged(benchmark::State& state) {
  TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tray_picture_key(elongation(now), 35));
    now += 1.0 / 1440;
  }
}
BENCHMARK(BM_TrayIconUnchanged)->Unit(benchmark::kMicrosecond);

// The tooltip, once a minute: the moon's age (a new-moon search), the next
// rise or set of each body and the day's names.
void BM_TrayTooltip(benchmark::State& state) {
  tray_text text;
  TDateTime now = encode_date_time(2026, 3, 10, 21, 0, 5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.tooltip(now, 34.6937, 135.5023, "大阪").size());
    now += 1.0 / 1440;
  }
}
BENCHMARK(BM_TrayTooltip)->Unit(benchmark::kMillisecond);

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
