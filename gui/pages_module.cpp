// The page module's entry (app/pages_module.h): tovalin-cli's calendar PDF,
// painted by gui/calendar_pages on Qt's offscreen platform.

#include <QGuiApplication>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "almanac/calendar_page.h"
#include "almanac/zone.h"
#include "app/pages_module.h"
#include "gui/calendar_pages.h"

namespace tovalin::gui {

namespace {

// The PDF painter needs Qt's GUI; without a screen, on its offscreen
// platform, for the one call only.
QByteArray offscreen_calendar_pdf(const std::vector<almanac::calendar_page>& pages) {
  if (QCoreApplication::instance() != nullptr) return calendar_pdf(pages);
  static int argc = 3;
  static char name[] = "tovalin-cli";
  static char platform_key[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, platform_key, platform, nullptr};
  // Qt's notes on the environment (no XDG_RUNTIME_DIR, ...) are not the
  // command's: they stay off standard error.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QByteArray pdf;
  {
    const QGuiApplication app(argc, argv);
    pdf = calendar_pdf(pages);
  }
  qInstallMessageHandler(previous);
  return pdf;
}

void write_error(const char* text, char* error, std::size_t error_size) {
  if (error == nullptr || error_size == 0) return;
  std::strncpy(error, text, error_size - 1);
  error[error_size - 1] = '\0';
}

}  // namespace

}  // namespace tovalin::gui

extern "C" __attribute__((visibility("default"))) int tovalin_calendar_pdf_v1(
    const tovalin_calendar_request_v1* request, tovalin_bytes_sink sink, void* context, char* error,
    size_t error_size) {
  using namespace tovalin;
  try {
    const almanac::site where{request->site_name, request->latitude, request->longitude};
    const almanac::time_zone zone(request->zone_name);
    const almanac::week_start start =
        request->monday_first != 0 ? almanac::week_start::monday : almanac::week_start::sunday;
    std::vector<almanac::calendar_page> pages;
    for (int i = 0; i < request->month_count; ++i) {
      pages.push_back(
          almanac::make_calendar_page(where, zone, request->year, request->months[i], start));
    }
    const QByteArray pdf = gui::offscreen_calendar_pdf(pages);
    sink(context, pdf.constData(), static_cast<std::size_t>(pdf.size()));
    return 0;
  } catch (const std::exception& e) {
    gui::write_error(e.what(), error, error_size);
  } catch (...) {
    gui::write_error("unexpected failure", error, error_size);
  }
  return 1;
}
